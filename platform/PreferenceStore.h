#pragma once
// The encrypted preference store: string keys to int, float or string values, kept in
// one SQLite file of the data directory. Key names are hashed with a keyed BLAKE2b and
// values sealed with XChaCha20-Poly1305 under a random per-device key kept in a 0600
// file beside the store. Writes stay pending until Save(), which commits them as one
// transaction; reads see pending writes at once.
#include <cstdint>
#include <exception>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace platform {

/// One stored value as the store keeps it.
using PreferenceValue = std::variant<std::int32_t, float, std::string>;

/// Outcome of opening the store, for the start-up screen to explain in plain words.
enum class StoreOpenStatus {
    Ok,          ///< opened and passed the integrity check
    Corrupt,     ///< the file exists but failed the integrity check; not used, backups offered
    Unopenable,  ///< the file or its key cannot be opened at all (permissions, not a database, ...)
};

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
    };

    struct OpenResult {
        StoreOpenStatus status = StoreOpenStatus::Ok;
        std::unique_ptr<PreferenceStore> store;  ///< set only when status is Ok
        std::string message;                     ///< plain-words explanation when not Ok
        std::vector<std::filesystem::path> backups;  ///< good copies, newest first
    };

    /// Opens (creating when absent) the store in `dataDir`, made 0700 if new. On success a
    /// backup generation is taken (three kept, rolling).
    static OpenResult Open(const std::filesystem::path& dataDir);
    static OpenResult Open(const std::filesystem::path& dataDir, const OpenOptions& options);
    /// Replaces a damaged store with a backup the player chose, then opens it. The damaged
    /// file is kept aside as prefs.damaged-<UTC time>.db; a backup that fails its own check
    /// is refused (Corrupt, with the remaining good backups) and nothing is moved.
    static OpenResult RestoreBackup(const std::filesystem::path& dataDir, const std::filesystem::path& backup);
    static OpenResult RestoreBackup(const std::filesystem::path& dataDir, const std::filesystem::path& backup,
                                    const OpenOptions& options);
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

    void SetInt(std::string_view key, std::int32_t value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);
    void DeleteKey(std::string_view key);
    void DeleteAll();
    /// Commits every pending write as one transaction. Inside an atomic group the commit
    /// waits for the end of the outermost group.
    void Save();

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

    /// Every stored key with its value, decrypted and sorted by key (support tool, tests).
    std::vector<std::pair<std::string, PreferenceValue>> Dump();

    /// Path of the store file.
    const std::filesystem::path& path() const;

private:
    struct Impl;
    explicit PreferenceStore(std::unique_ptr<Impl> impl);
    static OpenResult OpenStore(const std::filesystem::path& dataDir, const OpenOptions& options, bool takeBackup);
    std::unique_ptr<Impl> impl_;
};

}  // namespace platform
