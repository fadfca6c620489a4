#pragma once
// Pictures of the options panel, drawn in code at the size they are shown on the 1280x720
// reference screen (so they are never rescaled): the "on" and "off" switch buttons and the
// row icons for music, effects and the experience shield.
//
//   "UI/Options/On", "UI/Options/Off"                      160 x 60, raised
//   "UI/Options/On_Pressed", "UI/Options/Off_Pressed"      160 x 60, pushed in
//   "UI/Options/Mark"                                      28 x 28, the chosen switch's tick
//   "UI/Options/Music", "UI/Options/Effects", "UI/Options/Shield"   52 x 52
//
// The chosen switch (the one the panel tints grey) is shown pushed in and ticked
// (SwitchFace), so that it reads as selected and the bright raised one as the choice to
// press.
namespace engine {
class AssetRegistry;
}

namespace art {

/// Registers the options panel's pictures.
void RegisterOnOffArt(engine::AssetRegistry& assets);

}  // namespace art
