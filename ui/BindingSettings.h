#pragma once
// The player's own keys and gamepad buttons: the "bindings" section of the settings file
// holds every action whose keys or buttons differ from the game's table, by the action's
// name and the keys' and buttons' names, so a new version's other defaults still arrive:
//
//   "bindings": { "attack": { "keys": ["K", "J"], "buttons": ["North"] } }
//
// An action, key or button the game does not know is left out with one log line; the rest
// of the section still counts. Loading also hands the menus their choose and close keys
// (the "confirm" and "back" actions) and marks the table changed, so every key hint and
// button shortcut reads it again.
#include <nlohmann/json.hpp>

namespace core {
class Bindings;
}

namespace ui {

class BindingSettings {
public:
    /// The settings file's section.
    static constexpr const char* kSection = "bindings";

    /// The section for `table`.
    static nlohmann::json ToJson(const core::Bindings& table);
    /// Sets `table` to the defaults changed by `section`; the number of entries left out.
    static int FromJson(const nlohmann::json& section, core::Bindings& table);

    /// Reads the running engine's settings into its live table and applies it.
    static void Load();
    /// Writes the live table to the settings file and applies it (after every rebinding).
    static void Store();
    /// Hands the live table's menu keys to the interface.
    static void Apply();
};

}  // namespace ui
