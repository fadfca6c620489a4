#pragma once
// What the game meant to send to the services host but could not yet: analytics events made
// before a session opened or while the host did not answer, and writes nobody waits for (the
// progress log) that failed on the way. They are kept in order, per host and per account, in
// a small private file beside the save (`services.outbox`), so neither a host that is down
// nor the end of the game loses them; the connection sends them again once the host answers
// under the same account. A newer write of the same document replaces the held one, and a
// write or delete asked for later drops it, so an old value never lands over a new one.
// Owned and used by the connection's worker thread only.
#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace online {

class Outbox {
public:
    struct Entry {
        std::string uid;      ///< the account it belongs to ("" for an event made before any sign-in)
        std::string event;    ///< an analytics event's name, or ""
        std::string path;     ///< a document write's path, or ""
        nlohmann::json body;  ///< the event's parameters, or the document's fields
    };
    static constexpr const char* kFileName = "services.outbox";
    /// Most entries held for one host; past it the oldest go first.
    static constexpr std::size_t kMaxEntries = 500;

    /// Reads what earlier runs left for `host` in `dataDir` (empty: held in memory only).
    Outbox(std::filesystem::path dataDir, std::string host);

    /// Why the file could not be read or written ("" when nothing), once.
    std::string TakeProblem();

    void HoldEvent(std::string uid, std::string name, nlohmann::json params);
    /// Holds a document write, in the place of one held for the same path.
    void HoldWrite(std::string uid, std::string path, nlohmann::json fields);
    /// A newer write or delete of `path` was asked for: the held one must not follow it.
    void Forget(const std::string& path);

    /// Whether anything waits that a session of `uid` may send.
    bool HasFor(const std::string& uid) const;
    /// Takes out, oldest first, what a session of `uid` may send (its own and those of no account).
    std::vector<Entry> TakeFor(const std::string& uid);
    /// Puts back, before everything held, entries taken out but not sent.
    void PutBack(std::vector<Entry> entries);
    std::size_t size() const { return entries_.size(); }

private:
    void Trim();
    void Save();

    std::filesystem::path file_;
    std::string host_;
    std::vector<Entry> entries_;
    nlohmann::json otherHosts_ = nlohmann::json::object();  ///< kept as read, written back unchanged
    std::string problem_;
};

}  // namespace online
