#pragma once
// The game's one way into the local save: a static facade over the preference store held
// by the running engine's PrefsService. With no store installed (a test that needs none,
// or a store that failed to open) reads give their fallback and writes do nothing, so a
// caller never has to check.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/PreferenceStore.h"

namespace persistence {

/// Static facade over the running engine's preference store.
class Prefs {
public:
    /// Hands the opened store to the running engine (the app does this once at start-up).
    static void Install(std::unique_ptr<platform::PreferenceStore> store);
    /// The running engine's store, or null when none is installed (or no engine runs).
    static platform::PreferenceStore* Store();

    /// Value of `key`, or `fallback` when missing, of another type or unreadable.
    static std::int32_t GetInt(std::string_view key, std::int32_t fallback = 0);
    static float GetFloat(std::string_view key, float fallback = 0.0f);
    static std::string GetString(std::string_view key, std::string fallback = "");
    static bool HasKey(std::string_view key);

    /// Pending writes: visible to reads at once, stored at the next Save().
    static void SetInt(std::string_view key, std::int32_t value);
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, std::string_view value);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    /// Commits every pending write as one transaction (deferred to the end of the outermost
    /// AtomicGroup while one is open).
    static void Save();

    /// Why saving fails at the moment; empty while it works (or no store is installed).
    static std::optional<platform::StoreError> SaveFailure();
    /// True while saved changes wait because their commit failed.
    static bool HasUnsavedChanges();

    /// Makes everything written and saved during its life one atomic change of the store.
    /// Nestable; does nothing when no store is installed.
    class AtomicGroup {
    public:
        AtomicGroup();
        ~AtomicGroup();
        AtomicGroup(const AtomicGroup&) = delete;
        AtomicGroup& operator=(const AtomicGroup&) = delete;

    private:
        std::optional<platform::PreferenceStore::AtomicGroup> group_;
    };
};

}  // namespace persistence
