// quorvale-store: prints the local save decrypted, for support and tests. It opens the store
// read-only, so it never changes the save, never takes a backup and never creates one.
//
//   quorvale-store [--data-dir DIR] dump      every key: key<TAB>type<TAB>value, sorted by key
//   quorvale-store [--data-dir DIR] get KEY   the value of KEY alone
//   quorvale-store [--data-dir DIR] restore [BACKUP]
//                                             puts a good backup (default: the newest) in
//                                             place of a damaged save; the only command
//                                             that writes, and only when asked
//
// Exit codes: 0 done, 1 the key is not stored, 2 no save, or one that cannot be read.
// In keys and texts a backslash, tab, newline and carriage return print as \\ \t \n \r, so
// every entry stays on one line.
#include <CLI/CLI.hpp>

#include <charconv>
#include <cstdio>
#include <iostream>
#include <string>
#include <variant>

#include "platform/PreferenceStore.h"

namespace {

constexpr int kExitMissingKey = 1;
constexpr int kExitNoStore = 2;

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

// Restores only a save that failed its check; a healthy save is never replaced.
int Restore(const std::string& dataDir, std::string backup) {
    platform::PreferenceStore::OpenOptions check;
    check.readOnly = true;
    check.createIfMissing = false;
    auto opened = platform::PreferenceStore::Open(dataDir, check);
    if (opened.status == platform::StoreOpenStatus::Ok) {
        std::cerr << "quorvale-store: the save in " << dataDir << " is healthy; nothing to restore\n";
        return 0;
    }
    if (backup.empty()) {
        if (opened.backups.empty()) {
            std::cerr << "quorvale-store: " << opened.message << "\nquorvale-store: there is no good backup to restore\n";
            return kExitNoStore;
        }
        backup = opened.backups.front().string();
    }
    auto restored = platform::PreferenceStore::RestoreBackup(dataDir, backup);
    if (!restored.store) {
        std::cerr << "quorvale-store: " << restored.message << '\n';
        return kExitNoStore;
    }
    std::cout << "restored " << backup << '\n';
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
    auto* restore = app.add_subcommand("restore", "replace a damaged save with a good backup (the damaged file is kept)");
    std::string backup;
    restore->add_option("BACKUP", backup, "the backup file (default: the newest good one)");
    CLI11_PARSE(app, argc, argv);

    if (*restore) return Restore(dataDir, backup);

    platform::PreferenceStore::OpenOptions options;
    options.readOnly = true;
    options.createIfMissing = false;
    options.log = [](std::string_view line) {
        std::cerr << "quorvale-store: warning: " << line << '\n';
    };
    auto opened = platform::PreferenceStore::Open(dataDir, options);
    if (!opened.store) {
        std::cerr << "quorvale-store: " << opened.message << '\n';
        if (!opened.backups.empty()) {
            std::cerr << "quorvale-store: good backups, newest first:\n";
            for (const auto& backup : opened.backups) std::cerr << "  " << backup.string() << '\n';
        }
        return kExitNoStore;
    }
    auto& store = *opened.store;

    if (*dump) {
        for (const auto& [name, value] : store.Dump())
            std::cout << Escaped(name) << '\t' << TypeName(value) << '\t' << ValueText(value) << '\n';
        return 0;
    }
    if (*get) {
        // Dump decides whether the key exists and of which type it is, so `get` needs no
        // guess at the type.
        for (const auto& [name, value] : store.Dump()) {
            if (name == key) {
                std::cout << ValueText(value) << '\n';
                return 0;
            }
        }
        std::cerr << "quorvale-store: \"" << Escaped(key) << "\" is not stored in " << dataDir << '\n';
        return kExitMissingKey;
    }
    return 0;
}
