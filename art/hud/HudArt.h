#pragma once
// The game screen's own pictures, drawn in code so the game needs no art files: the menu
// and action icons ("UI/Icon/Bag", "UI/Icon/Sword", ...), the currency and buff icons,
// the on-screen joystick, the panels' tabs and the enchant burst. An art pack replaces any of them by
// placing a file of the same name under assets/.
#include <string_view>

namespace engine {
class AssetRegistry;
}

namespace art {

class HudArt {
public:
    static constexpr const char* kGlow = "UI/Effect/Glow";
    static constexpr const char* kSpark = "UI/Effect/Spark";
    static constexpr const char* kJoystickBase = "UI/Joystick/Base";
    static constexpr const char* kJoystickKnob = "UI/Joystick/Knob";
    /// A raised tab of a panel's tab bar (the chosen tab shows none and joins its page).
    static constexpr const char* kTab = "UI/Panel/Tab";
    /// Prefix of the icons: "UI/Icon/" followed by the icon's name.
    static constexpr std::string_view kIconPrefix = "UI/Icon/";

    /// Registers every generator with `assets`.
    static void Register(engine::AssetRegistry& assets);
};

}  // namespace art
