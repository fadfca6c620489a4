#pragma once
// The checks between a data folder and an open store: what of a save is there, whether the
// folder can be read and written, which key opens the save, and whether the file is whole,
// this game's and writable. Every refusal names its fault, the file at fault and the good
// copies that could take its place; nothing in the folder changes before the checks pass,
// except by PutBack, which puts back the copies the player chose.
#include <filesystem>
#include <memory>
#include <optional>

#include "platform/DeviceKeys.h"
#include "platform/PreferenceStore.h"
#include "platform/SqliteDatabase.h"

namespace platform {

class StoreOpener {
public:
    struct Request {
        std::filesystem::path dataDir;
        bool mayCreate = true;  ///< a folder and save that do not exist may be made
        bool readOnly = false;
        /// The player chose a new save over a missing one: the key file that is there is kept
        /// (a damaged one is set aside and a new one made).
        bool startNew = false;
    };

    /// A store file that passed every check, with the keys that open it.
    struct Opened {
        std::unique_ptr<SqliteDatabase> db;
        std::unique_ptr<DeviceKeys> keys;
        /// The key file is of the first format; it is rewritten once the file has proved it.
        bool legacyKeyFile = false;
    };

    /// Runs the checks. On success `Opened::db` is set; otherwise `failure` says why.
    static Opened Open(const Request& request, PreferenceStore::OpenResult& failure);

    /// The keys that open `db`: the key file's when they do, else the key copy's (then
    /// `fromCopy` is set). Null when neither does.
    static std::unique_ptr<DeviceKeys> KeysFor(const std::filesystem::path& dataDir, SqliteDatabase& db,
                                               bool* fromCopy = nullptr);
    /// Puts back what the player chose (PreferenceStore::RestoreBackup): the key copy when the
    /// key file does not open the save (or `backup`), then `backup` (empty: none) in place of
    /// the save file, each old file kept aside. Empty when done; otherwise why nothing (or,
    /// for a key put back, nothing more) was changed.
    static std::optional<PreferenceStore::OpenResult> PutBack(const std::filesystem::path& dataDir,
                                                              const std::filesystem::path& backup);
    /// Good backups of `dataDir` that open with the key file's keys, or else with the key
    /// copy's; newest first, the kept copy last.
    static std::vector<std::filesystem::path> GoodBackups(const std::filesystem::path& dataDir);
};

}  // namespace platform
