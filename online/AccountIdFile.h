#pragma once
// The device's local account id, kept in a small file of the data folder ("account.id",
// 0600) so it is the same at every start. It is created once, atomically: written to a
// private temporary file, synced, then linked into place only if no id exists yet, so two
// starts racing each other agree on one id and a crash never leaves a half-written id. A
// damaged file is never silently replaced: an id still legible in it is kept, and otherwise
// the file is set aside under a new name (account.damaged-<UTC time>.id) before a new id is
// made, and the caller is told.
#include <filesystem>
#include <string>
#include <string_view>

namespace online {

class AccountIdFile {
public:
    static constexpr const char* kFileName = "account.id";

    /// The id stored in `dataDir`, creating it first if absent. A damaged file yields the id
    /// still legible in it (rewritten cleanly), or is set aside and replaced by a new id;
    /// `problem` then says what happened and where the old file is. Empty when the id can
    /// neither be read nor made, for instance a file this user may not read (`problem` says
    /// why; the file is left alone).
    static std::string LoadOrCreate(const std::filesystem::path& dataDir, std::string* problem = nullptr);
    /// True for an id of the form this file holds ("local-" and 32 hex digits).
    static bool Valid(std::string_view id);
    /// A fresh random id.
    static std::string MakeId();
};

}  // namespace online
