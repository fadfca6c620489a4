#pragma once
// Pictures of the field drops, painted in code at the screen's density (100 pixels per world
// unit at 1280x720, so they blit unscaled and crisp): the spinning gold coin (eight frames
// of one half turn), the coin pile shown for big amounts, the soft white glow behind graded
// equipment (tinted by grade when shown), and the catalogue icons shrunk once to drop size
// (half a unit). Also the coin's animation set.
#include <string>

#include "engine/assets/Image.h"

namespace engine {
class AnimationSystem;
class AssetRegistry;
}  // namespace engine

namespace art {

class DropArt {
public:
    /// Pixels per world unit of every drop picture: the map camera's, so nothing is rescaled.
    static constexpr float kPixelsPerUnit = 100.0f;
    /// Frames of the spinning coin.
    static constexpr int kCoinFrames = 8;
    /// Side of the coin frames and of drop icons, pixels (half a unit).
    static constexpr int kIconPixels = 50;
    /// Animation set of the spinning coin (state "Spin").
    static constexpr const char* kCoinController = "Controller/Drop/Coin";
    static constexpr const char* kCoinPile = "Drop/CoinPile";
    static constexpr const char* kAura = "Drop/Aura";

    /// Asset name of coin frame `n` ("Drop/Coin_0" ...).
    static std::string CoinFrame(int n);
    /// Asset name of the drop-sized copy of catalogue icon `icon` ("Drop/Icon/Item/...").
    static std::string IconName(const std::string& icon);

    /// Coin frame `n` of kCoinFrames: the coin turned by n / kCoinFrames of a half turn.
    static engine::Image PaintCoin(int n);
    static engine::Image PaintCoinPile();
    static engine::Image PaintAura();

    /// Registers the drop pictures with `assets`; icons are made from `assets`' own
    /// catalogue icons (so an art pack's icon is shrunk too).
    static void Register(engine::AssetRegistry& assets);
    /// Adds the spinning-coin animation set.
    static void AddCoinAnimation(engine::AnimationSystem& animation);
};

}  // namespace art
