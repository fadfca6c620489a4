/*
 * Turns a key table into a settings section that holds only what differs from the defaults, and
 * back again. Load reads that section into the live table and Store writes the live table out.
 * Both end in Apply, which copies the Confirm and Back bindings into the event system's menu keys,
 * so code that changes the live table must go through one of the three before the change reaches
 * those menu keys.
 */
#include "ui/BindingSettings.h"

#include <string>

#include "core/Bindings.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/FocusNavigator.h"
#include "persistence/Settings.h"

namespace ui {
namespace {

nlohmann::json Names(const core::Binding& b) {
    nlohmann::json keys = nlohmann::json::array(), buttons = nlohmann::json::array();
    for (engine::Key k : b.keys) keys.push_back(std::string(engine::Input::NameOf(k)));
    for (engine::GamepadButton g : b.buttons) buttons.push_back(std::string(engine::Input::NameOf(g)));
    return {{"keys", std::move(keys)}, {"buttons", std::move(buttons)}};
}

}  // namespace

nlohmann::json BindingSettings::ToJson(const core::Bindings& table) {
    // Starts as an object so that a table equal to the defaults gives {} and not null.
    nlohmann::json out = nlohmann::json::object();
    const core::Bindings defaults;
    for (const core::Binding& b : table.table()) {
        const core::Binding& shipped = defaults.Of(b.action);
        // A difference in either list writes both. An action with a new button but its default
        // keys stores those keys too, so they stay fixed when it is loaded again.
        if (b.keys != shipped.keys || b.buttons != shipped.buttons) out[b.name] = Names(b);
    }
    return out;
}

int BindingSettings::FromJson(const nlohmann::json& section, core::Bindings& table) {
    // The defaults come first, so an action absent from the section, or a section that is not an
    // object, ends up with the shipped bindings. Whatever the table held before the call is lost.
    table.RestoreDefaults();
    if (!section.is_object()) return section.is_null() ? 0 : 1;
    int skipped = 0;
    const auto skip = [&skipped](const std::string& what) {
        ++skipped;
        engine::Log::Warning("settings: bindings: " + what + " is left out");
    };
    for (const auto& [name, entry] : section.items()) {
        const std::optional<core::Action> action = table.Named(name);
        if (!action || !core::Bindings::Rebindable(*action) || !entry.is_object()) {
            skip("\"" + name + "\"");
            continue;
        }
        const core::Binding& now = table.Of(*action);
        // Both lists begin as the action has them now: an entry with only "keys" keeps its default
        // buttons, while "buttons": [] leaves the action with none.
        std::vector<engine::Key> keys = now.keys;
        std::vector<engine::GamepadButton> buttons = now.buttons;
        if (auto it = entry.find("keys"); it != entry.end() && it->is_array()) {
            keys.clear();
            for (const nlohmann::json& k : *it) {
                const engine::Key key =
                    k.is_string() ? engine::Input::KeyFromName(k.get<std::string>()) : engine::Key::Unknown;
                // Only accepted keys fill slots, so a bad name costs nothing and the valid names
                // after it move up. F11 is turned down although its name is known, and keys beyond
                // kKeySlots are counted as skipped.
                if (key == engine::Key::Unknown || key == engine::Key::F11 || keys.size() >= core::Bindings::kKeySlots)
                    skip("a key of \"" + name + "\"");
                else keys.push_back(key);
            }
        }
        if (auto it = entry.find("buttons"); it != entry.end() && it->is_array()) {
            buttons.clear();
            for (const nlohmann::json& g : *it) {
                const auto button =
                    g.is_string() ? engine::Input::GamepadButtonFromName(g.get<std::string>()) : std::nullopt;
                if (!button) skip("a gamepad button of \"" + name + "\"");
                else buttons.push_back(*button);
            }
        }
        table.Rebind(*action, std::move(keys), std::move(buttons));
    }
    return skipped;
}

void BindingSettings::Load() {
    FromJson(persistence::Settings::Current().Section(kSection), core::Bindings::Current());
    Apply();
}

void BindingSettings::Store() {
    persistence::Settings::Current().Store(kSection, ToJson(core::Bindings::Current()));
    Apply();
}

void BindingSettings::Apply() {
    const core::Bindings& table = core::Bindings::Current();
    engine::ui::MenuKeys keys;
    keys.submitKeys = table.Of(core::Action::Confirm).keys;
    keys.submitButtons = table.Of(core::Action::Confirm).buttons;
    keys.cancelKeys = table.Of(core::Action::Back).keys;
    keys.cancelButtons = table.Of(core::Action::Back).buttons;
    engine::Engine::Current().events().SetMenuKeys(std::move(keys));
}

}  // namespace ui
