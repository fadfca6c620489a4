#pragma once
// How the game shows itself on the desktop: window or fullscreen, the window's size and
// place, the frame-rate cap and vsync, and whether game time stops while the window is
// in the background. The "display" section of the settings file:
//
//   "display": { "fullscreen": false, "window": { "x": 80, "y": 60, "width": 1600,
//                "height": 900, "maximized": false }, "vsync": true, "frameRateCap": 60,
//                "pauseWhenUnfocused": true }
//
// Every field is checked on its own: a value of the wrong kind or out of range keeps its
// default, so one bad line never costs the others.
#include <array>

#include <nlohmann/json.hpp>

#include "engine/Engine.h"

namespace ui {

struct DisplaySettings {
    /// The frame-rate caps offered, frames a second (0: none).
    static constexpr std::array<int, 5> kCaps{30, 60, 120, 144, 0};

    bool fullscreen = false;
    engine::DisplayGeometry window;
    bool vsync = true;
    int frameRateCap = 60;
    bool pauseWhenUnfocused = true;

    bool operator==(const DisplaySettings&) const = default;

    /// Reads the section (null or anything else than an object: the defaults).
    static DisplaySettings FromJson(const nlohmann::json& section);
    nlohmann::json ToJson() const;
    /// Sets the engine's start-up options from these settings.
    void ApplyTo(engine::EngineOptions& options) const;
    /// True when `cap` is one of kCaps.
    static bool IsCap(int cap);
};

}  // namespace ui
