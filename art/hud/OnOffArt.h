#pragma once
// Pictures of the options panel, drawn in code at the size they are shown on the 1280x720
// reference screen (so they are never rescaled): the "on" and "off" switch buttons and the
// row icons for music, effects and the experience shield.
//
//   "UI/Options/On", "UI/Options/Off"                      160 x 60
//   "UI/Options/Music", "UI/Options/Effects", "UI/Options/Shield"   52 x 52
//
// The buttons are drawn light so that the panel's grey tint (the active choice) reads as
// the pressed-in state.
namespace engine {
class AssetRegistry;
}

namespace art {

/// Registers the options panel's pictures.
void RegisterOnOffArt(engine::AssetRegistry& assets);

}  // namespace art
