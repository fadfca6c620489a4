#pragma once
// The encrypted preference store: string keys to int, float or string values, kept in
// one SQLite file of the data directory. Key names are hashed with a keyed BLAKE2b and
// values sealed with XChaCha20-Poly1305 under a random per-device key kept in a 0600
// file beside the store. Writes stay pending until Save(), which commits them as one
// transaction; reads see pending writes at once. A commit that fails keeps its changes
// pending and says why until a retry succeeds.
#include <chrono>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/StoreFault.h"

namespace platform {

class DeviceKeys;

/// One stored value as the store keeps it.
using PreferenceValue = std::variant<std::int32_t, float, std::string>;

/// Outcome of opening the store, for the start-up screen to explain in plain words.
enum class StoreOpenStatus {
    Ok,          ///< opened and passed the integrity check
    Corrupt,     ///< the save file itself cannot be used (damaged, missing or empty, not a save):
                 ///< left as it is; good backups, if any, are offered to take its place
    Unopenable,  ///< something around it stops it (its key, the folder, permissions, the disk)
};

/// Whether a key is stored, for callers that must not confuse a damaged value with none.
enum class StoredState { Stored, Missing, DoesNotOpen };

/// Owns the store file, its key file and the background checkpoints; frame thread only.
class PreferenceStore {
public:
    /// Receiver of the store's one-line diagnostics (a row that does not open, a failed
    /// commit or backup). Never given values or keys' secrets.
    using LogSink = std::function<void(std::string_view)>;

    /// File names inside the data directory.
    static constexpr const char* kStoreFileName = "prefs.db";
    static constexpr const char* kKeyFileName = "device.key";

    /// How to open the store; the defaults are the game's.
    struct OpenOptions {
        /// False: a missing data directory or store is Unopenable instead of being created.
        bool createIfMissing = true;
        /// True: nothing is ever written, no backup generation is taken (support tool).
        bool readOnly = false;
        /// Where log lines go; empty means stderr.
        LogSink log;
        /// The game's test for progress worth keeping (a store or a copy of it holding a
        /// character). With it, rotation keeps the newest copy that passes apart from the
        /// rolling ones, and BackUpNewProgress() copies the store once it first passes.
        std::function<bool(PreferenceStore&)> holdsProgress;
    };

    struct OpenResult {
        StoreOpenStatus status = StoreOpenStatus::Ok;
        StoreFault fault = StoreFault::None;         ///< what is wrong when not Ok
        std::unique_ptr<PreferenceStore> store;      ///< set only when status is Ok
        std::string message;                         ///< plain-words English explanation when not Ok
        std::filesystem::path file;                  ///< the file or folder at fault
        std::vector<std::filesystem::path> backups;  ///< good copies, newest first, the kept copy last
        /// A copy of the key file that opens the save, offered when the key file is at fault;
        /// RestoreBackup puts it back.
        std::filesystem::path keyCopy;
        /// True for a missing or empty save with no good copy: StartNew may make a new save
        /// (with the key file that is there), if the player asks for it.
        bool mayStartNew = false;
    };

    /// Opens the store in `dataDir`, creating a new one (folder 0700) only where nothing of a
    /// save exists: a key file or backups without a usable prefs.db are refused, never replaced.
    /// On success a backup generation is taken (three kept, rolling, a copy identical to the
    /// newest skipped) and the key file is kept proved, in the current format, and copied
    /// beside the backups.
    static OpenResult Open(const std::filesystem::path& dataDir);
    static OpenResult Open(const std::filesystem::path& dataDir, const OpenOptions& options);
    /// Puts back what the player chose, then opens the store: the key copy when the key file
    /// is at fault (the bad key file kept aside as device.damaged-<UTC time>.key), and the
    /// `backup` (empty: none) in place of a damaged, missing or foreign save file (kept aside
    /// as prefs.damaged-<UTC time>.db). A backup that fails its own check is refused (Corrupt,
    /// with the remaining good backups) and nothing is moved.
    static OpenResult RestoreBackup(const std::filesystem::path& dataDir, const std::filesystem::path& backup);
    static OpenResult RestoreBackup(const std::filesystem::path& dataDir, const std::filesystem::path& backup,
                                    const OpenOptions& options);
    /// Makes a new, empty save where Open found a missing or empty save file with no good copy
    /// (mayStartNew), keeping the key file that is there; the player's explicit choice only.
    static OpenResult StartNew(const std::filesystem::path& dataDir);
    static OpenResult StartNew(const std::filesystem::path& dataDir, const OpenOptions& options);
    /// Opens a copy of the save (a backup) read-only with the key of `dataDir`, or with the key
    /// copy when the key file does not open it. Null when neither does.
    static std::unique_ptr<PreferenceStore> OpenCopy(const std::filesystem::path& dataDir,
                                                     const std::filesystem::path& copy);
    /// `$XDG_DATA_HOME/quorvale`, or `~/.local/share/quorvale`.
    static std::filesystem::path DefaultDataDir();

    ~PreferenceStore();
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    /// Sends later log lines to `sink` (empty: stderr). Lines of the background checkpoint
    /// thread go there too; the store never calls the sink from two threads at once.
    void SetLogSink(LogSink sink);

    /// Reads return `fallback` for a missing key, a value of another type, or a row that does
    /// not open (wrong key, torn or edited); the last is logged once and never crashes.
    std::int32_t GetInt(std::string_view key, std::int32_t fallback = 0);
    float GetFloat(std::string_view key, float fallback = 0.0f);
    std::string GetString(std::string_view key, std::string fallback = "");
    /// True when `key` holds a value that opens (of any type).
    bool HasKey(std::string_view key);
    /// Whether `key` is stored, and its value when it opens.
    StoredState Find(std::string_view key, PreferenceValue* value = nullptr);

    void SetInt(std::string_view key, std::int32_t value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);
    void DeleteKey(std::string_view key);
    void DeleteAll();
    /// Commits every pending write as one transaction. Inside an atomic group the commit
    /// waits for the end of the outermost group. While commits are failing it only adds to
    /// what waits: Retry() makes the next attempt.
    void Save();

    /// Why the last commit failed; empty while commits succeed.
    const std::optional<StoreError>& saveFailure() const;
    /// When the current run of failed commits began (system clock).
    std::chrono::system_clock::time_point failingSince() const;
    /// True while saved changes wait because their commit failed.
    bool HasUnsavedChanges() const;
    /// Tries again to commit what a failed commit left waiting. True when nothing waits any
    /// more (the failure is then cleared).
    bool Retry();
    /// Takes a backup generation now (at a clean exit, say), unless the store is read-only or
    /// the newest copy already holds the same keys and values. False when it failed (logged).
    bool TakeBackup();
    /// Copies the store file as committed (pending writes are not in it) to `target` whole,
    /// synced, replacing what was there only once the copy is complete. Returns the error.
    std::optional<std::string> CopyTo(const std::filesystem::path& target);
    /// The data folder of the store.
    const std::filesystem::path& dataDir() const;
    /// Takes a backup when commits since the last call made the store hold progress (the
    /// OpenOptions test) for the first time: a new player's first character is then copied
    /// at once instead of at the next start. Cheap when there is nothing to do; the game
    /// calls it once per frame, after a frame's changes are complete.
    void BackUpNewProgress();
    /// Groups several writes and saves into one atomic change of the store file: nothing of
    /// it is visible in the file until the group ends and commits. Nestable. A Save() inside
    /// is held until the outermost group ends, which then commits once; a group without a
    /// Save() leaves its writes pending like any other. A group left by an exception (at any
    /// depth) takes back every write made inside the outermost group and commits nothing.
    class AtomicGroup {
    public:
        explicit AtomicGroup(PreferenceStore& store);
        ~AtomicGroup();
        AtomicGroup(const AtomicGroup&) = delete;
        AtomicGroup& operator=(const AtomicGroup&) = delete;

    private:
        PreferenceStore& store_;
        int uncaughtAtStart_ = std::uncaught_exceptions();
    };

    /// Seals `plain` for a small file kept beside the store (a remembered sign-in), with the
    /// store's sealing key and bound to `purpose`: it opens only with this save's key file and
    /// for the same purpose, and never as a value of the store itself.
    std::vector<unsigned char> SealAside(std::string_view plain, std::string_view purpose);
    /// Opens what SealAside made; nothing when the bytes were changed or cut, sealed with
    /// another key, or for another purpose.
    std::optional<std::string> OpenAside(std::span<const unsigned char> sealed, std::string_view purpose) const;

    /// Every stored key with its value, decrypted and sorted by key (support tool, tests).
    std::vector<std::pair<std::string, PreferenceValue>> Dump();

    /// Path of the store file.
    const std::filesystem::path& path() const;

private:
    struct Impl;
    explicit PreferenceStore(std::unique_ptr<Impl> impl);
    static OpenResult OpenStore(const std::filesystem::path& dataDir, const OpenOptions& options, bool takeBackup,
                                bool startNew);
    static std::unique_ptr<PreferenceStore> OpenFileReadOnly(const std::filesystem::path& file,
                                                             std::unique_ptr<DeviceKeys> keys);
    std::unique_ptr<Impl> impl_;
};

}  // namespace platform
