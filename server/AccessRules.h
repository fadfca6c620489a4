#pragma once
// Who may touch which document. A signed-in player reads and writes only its own cloud copy
// (cloud/<uid>), its own progress log (userlogs/<uid> and everything below it) and its own
// row of each ranking list (rank/<list>/ranklist/<uid>); it reads every row of the ranking
// lists, its own block document (banned/<uid>) and the minimum version (version/version),
// and nothing else. Ordered queries are reads of a whole collection, so they are allowed on
// the ranking lists and on collections inside the player's own progress log. Anonymous
// callers get nothing; the admin command line does not go through these rules.
#include <string_view>

namespace platform {
class DocumentPath;
}

namespace server {

class AccessRules {
public:
    static bool CanRead(const platform::DocumentPath& path, std::string_view uid);
    /// Writing covers replacing and deleting.
    static bool CanWrite(const platform::DocumentPath& path, std::string_view uid);
    /// `collection` must already be a valid collection path.
    static bool CanQuery(std::string_view collection, std::string_view uid);
};

}  // namespace server
