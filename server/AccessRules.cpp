/*
 * Decides from the shape of a path whether a user may read, write or query it. The path is split
 * into segments, whose number and fixed names are compared with the known patterns, and the user's
 * id has to equal a whole segment. Whatever matches no pattern is refused.
 */
#include "server/AccessRules.h"

#include <vector>

#include "platform/DocumentPath.h"

namespace server {
namespace {

// Empty parts are kept: "a//b" gives three segments and an empty path gives one empty segment. The
// results are views into `path`, so its text must outlive them.
std::vector<std::string_view> Segments(std::string_view path) {
    std::vector<std::string_view> out;
    std::size_t start = 0;
    while (true) {
        const std::size_t slash = path.find('/', start);
        out.push_back(path.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start));
        if (slash == std::string_view::npos) return out;
        start = slash + 1;
    }
}

bool IsRankRow(const std::vector<std::string_view>& s) { return s.size() == 4 && s[0] == "rank" && s[2] == "ranklist"; }

/// userlogs/<uid> or anything below it.
bool IsOwnLog(const std::vector<std::string_view>& s, std::string_view uid) {
    return s.size() >= 2 && s[0] == "userlogs" && s[1] == uid;
}

bool IsOwnCloud(const std::vector<std::string_view>& s, std::string_view uid) {
    return s.size() == 2 && s[0] == "cloud" && s[1] == uid;
}

}  // namespace

bool AccessRules::CanRead(const platform::DocumentPath& path, std::string_view uid) {
    // An empty id would equal an empty segment, so it is refused before any comparison.
    if (uid.empty()) return false;
    const auto s = Segments(path.path());
    if (IsOwnCloud(s, uid) || IsOwnLog(s, uid) || IsRankRow(s)) return true;
    if (s.size() == 2 && s[0] == "banned" && s[1] == uid) return true;
    return s.size() == 2 && s[0] == "version" && s[1] == "version";
}

bool AccessRules::CanWrite(const platform::DocumentPath& path, std::string_view uid) {
    if (uid.empty()) return false;
    const auto s = Segments(path.path());
    return IsOwnCloud(s, uid) || IsOwnLog(s, uid) || (IsRankRow(s) && s[3] == uid);
}

bool AccessRules::CanQuery(std::string_view collection, std::string_view uid) {
    if (uid.empty()) return false;
    const auto s = Segments(collection);
    if (s.size() == 3 && s[0] == "rank" && s[2] == "ranklist") return true;
    // IsOwnLog alone would also accept the two segments of the user's log document; a collection
    // inside it has at least three.
    return s.size() >= 3 && IsOwnLog(s, uid);
}

}  // namespace server
