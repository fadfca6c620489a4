// quorvale-store: prints the local save decrypted, for support and tests, and puts a backup
// back when the save cannot be used. dump and get open the store read-only, so they never
// change the save, never take a backup and work beside a running game.
//
//   quorvale-store [--data-dir DIR] dump      every key: key<TAB>type<TAB>value, sorted by key
//   quorvale-store [--data-dir DIR] get KEY   the value of KEY alone
//   quorvale-store [--data-dir DIR] restore [BACKUP]
//                                             when the save cannot be used (damaged, missing,
//                                             emptied, not a save, its key file damaged or
//                                             lost): puts back the key copy and/or a good
//                                             backup (default: the newest that holds a
//                                             character); the only command that writes
//
// Exit codes: 0 done, 1 the key is not stored, 2 a bad command line or no usable save,
// 3 the key is stored but its value does not open (damaged), 4 the game is running on
// this save (restore only).
// In keys and texts a backslash, tab, newline and carriage return print as \\ \t \n \r, so
// every entry stays on one line.
#include <CLI/CLI.hpp>

#include <charconv>
#include <cstdio>
#include <iostream>
#include <string>
#include <variant>

#include "persistence/SaveSummary.h"
#include "platform/DataDirLock.h"
#include "platform/PreferenceStore.h"

namespace {

constexpr int kExitMissingKey = 1;
constexpr int kExitNoStore = 2;
constexpr int kExitDoesNotOpen = 3;
constexpr int kExitLocked = 4;

std::string Escaped(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        switch (c) {
            case '\\': out += "\\\\"; break;
            case '\t': out += "\\t"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            default: out += c;
        }
    }
    return out;
}

// The shortest text that reads back as the same float.
std::string FloatText(float value) {
    char buffer[64];
    const auto end = std::to_chars(buffer, buffer + sizeof(buffer), value).ptr;
    return std::string(buffer, end);
}

const char* TypeName(const platform::PreferenceValue& value) {
    if (std::holds_alternative<std::int32_t>(value)) return "int";
    if (std::holds_alternative<float>(value)) return "float";
    return "string";
}

std::string ValueText(const platform::PreferenceValue& value) {
    if (const auto* i = std::get_if<std::int32_t>(&value)) return std::to_string(*i);
    if (const auto* f = std::get_if<float>(&value)) return FloatText(*f);
    return Escaped(std::get<std::string>(value));
}

// "taken 2024-05-01 14:03, 1 character (Lv 2)" or "..., no character".
std::string CopyText(const persistence::SaveCopy& copy) {
    std::string text = copy.taken.empty() ? std::string("time unknown") : "taken " + copy.taken;
    if (!copy.opens) return text + ", cannot be looked into";
    const auto& levels = copy.summary.levels;
    if (levels.empty()) return text + ", no character";
    text += ", " + std::to_string(levels.size()) + (levels.size() == 1 ? " character (" : " characters (");
    for (std::size_t i = 0; i < levels.size(); ++i) text += (i ? ", Lv " : "Lv ") + std::to_string(levels[i]);
    return text + ")";
}

void PrintProblem(const std::string& dataDir, const platform::PreferenceStore::OpenResult& opened) {
    std::cerr << "quorvale-store: " << opened.message << '\n';
    if (!opened.keyCopy.empty())
        std::cerr << "quorvale-store: the key copy " << opened.keyCopy.string()
                  << " opens the save; run: quorvale-store --data-dir " << dataDir << " restore\n";
    if (!opened.backups.empty()) {
        std::cerr << "quorvale-store: good backups, newest first:\n";
        for (const auto& copy : persistence::SaveCopy::Describe(dataDir, opened.backups))
            std::cerr << "  " << copy.path.string() << "  (" << CopyText(copy) << ")\n";
    }
}

// Restores only a save that cannot be used; a healthy save is never replaced.
int Restore(const std::string& dataDir, std::string backup) {
    // Never under a running game: it would go on writing into the file being replaced.
    auto lock = platform::DataDirLock::Acquire(dataDir, false);
    if (lock.outcome == platform::DataDirLock::Outcome::HeldByOther) {
        std::cerr << "quorvale-store: the game is running on the save in " << dataDir
                  << (lock.holder ? " (process " + std::to_string(lock.holder) + ")" : std::string())
                  << "; quit it before restoring\n";
        return kExitLocked;
    }
    platform::PreferenceStore::OpenOptions check;
    check.readOnly = true;
    check.createIfMissing = false;
    auto opened = platform::PreferenceStore::Open(dataDir, check);
    if (opened.status == platform::StoreOpenStatus::Ok) {
        std::cerr << "quorvale-store: the save in " << dataDir << " is healthy; nothing to restore\n";
        return 0;
    }
    const bool storeAtFault = opened.status == platform::StoreOpenStatus::Corrupt;
    if (!storeAtFault && opened.keyCopy.empty()) {
        std::cerr << "quorvale-store: " << opened.message << "\nquorvale-store: restoring a backup does not mend this\n";
        return kExitNoStore;
    }
    if (storeAtFault && backup.empty()) {
        if (opened.backups.empty()) {
            std::cerr << "quorvale-store: " << opened.message << "\nquorvale-store: there is no good backup to restore\n";
            return kExitNoStore;
        }
        const auto copies = persistence::SaveCopy::Describe(dataDir, opened.backups);
        backup = copies[persistence::SaveCopy::Recommended(copies)].path.string();
    }
    const std::vector<persistence::SaveCopy> chosen =
        backup.empty() ? std::vector<persistence::SaveCopy>{} : persistence::SaveCopy::Describe(dataDir, {backup});
    auto restored = platform::PreferenceStore::RestoreBackup(dataDir, storeAtFault ? backup : std::string());
    if (!restored.store) {
        std::cerr << "quorvale-store: " << restored.message << '\n';
        return kExitNoStore;
    }
    if (!opened.keyCopy.empty()) std::cout << "restored the key file from " << opened.keyCopy.string() << '\n';
    if (storeAtFault) std::cout << "restored " << backup << " (" << CopyText(chosen.front()) << ")\n";
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Prints the local Quorvale save, decrypted."};
    std::string dataDir = platform::PreferenceStore::DefaultDataDir().string();
    app.add_option("--data-dir", dataDir, "folder of the save (prefs.db and device.key)")->capture_default_str();
    app.require_subcommand(1);
    auto* dump = app.add_subcommand("dump", "print every key: key<TAB>type<TAB>value, sorted");
    auto* get = app.add_subcommand("get", "print the value of one key (exit 1 when it is not stored)");
    std::string key;
    get->add_option("KEY", key, "the key, e.g. 0_lv")->required();
    auto* restore = app.add_subcommand("restore", "put a good backup in place of a save that cannot be used");
    std::string backup;
    restore->add_option("BACKUP", backup, "the backup file (default: the newest good one that holds a character)");
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        return app.exit(e);
    } catch (const CLI::ParseError& e) {
        // Every refusal is one clear line and exit code 2, whatever the parser's own code.
        std::cerr << "quorvale-store: " << Escaped(e.what()) << " (commands: dump, get KEY, restore [BACKUP];"
                  << " see --help)\n";
        return kExitNoStore;
    }
    if (dataDir.empty()) {
        std::cerr << "quorvale-store: --data-dir needs a folder\n";
        return kExitNoStore;
    }

    if (*restore) return Restore(dataDir, backup);

    platform::PreferenceStore::OpenOptions options;
    options.readOnly = true;
    options.createIfMissing = false;
    options.log = [](std::string_view line) { std::cerr << "quorvale-store: warning: " << line << '\n'; };
    auto opened = platform::PreferenceStore::Open(dataDir, options);
    if (!opened.store) {
        PrintProblem(dataDir, opened);
        return kExitNoStore;
    }
    auto& store = *opened.store;

    if (*dump) {
        for (const auto& [name, value] : store.Dump())
            std::cout << Escaped(name) << '\t' << TypeName(value) << '\t' << ValueText(value) << '\n';
        return 0;
    }
    if (*get) {
        platform::PreferenceValue value;
        switch (store.Find(key, &value)) {
            case platform::StoredState::Stored: std::cout << ValueText(value) << '\n'; return 0;
            case platform::StoredState::DoesNotOpen:
                std::cerr << "quorvale-store: \"" << Escaped(key) << "\" is stored in " << dataDir
                          << " but its value does not open (it is damaged)\n";
                return kExitDoesNotOpen;
            case platform::StoredState::Missing: break;
        }
        std::cerr << "quorvale-store: \"" << Escaped(key) << "\" is not stored in " << dataDir << '\n';
        return kExitMissingKey;
    }
    return 0;
}
