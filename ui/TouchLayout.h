#pragma once
// Where the player put the on-screen controls: when they show, whether the whole layout is
// mirrored for the left hand, and each moved control's centre, size and opacity. The
// "touchControls" section of the settings file:
//
//   "touchControls": { "show": "auto", "mirrored": false,
//                      "controls": { "AttackButton": { "x": 1130, "y": 600, "size": 1.2,
//                                                      "opacity": 0.8 } } }
//
// Centres are reference pixels of the 1280x720 screen in the right-handed layout (a
// mirrored layout shows each at 1280 - x). A control not listed keeps its place in the
// game screen's content. Bad values keep their defaults, one by one.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Math.h"

namespace ui {

struct TouchLayout {
    /// When the controls show: while touch or the mouse is in use, always, or never.
    enum class Show { Auto, Always, Never };
    /// Limits of a control's size (times its size in the content) and opacity.
    static constexpr float kMinSize = 0.6f, kMaxSize = 1.6f;
    static constexpr float kMinOpacity = 0.2f, kMaxOpacity = 1.0f;

    struct Placement {
        /// Centre in the right-handed layout; unset: the content's place.
        std::optional<engine::Vec2> centre;
        float size = 1.0f;
        float opacity = 1.0f;
        bool operator==(const Placement&) const = default;
    };

    Show show = Show::Auto;
    bool mirrored = false;
    /// By control name (the object's name on the game screen).
    std::map<std::string, Placement> controls;

    bool operator==(const TouchLayout&) const = default;

    static TouchLayout FromJson(const nlohmann::json& section);
    nlohmann::json ToJson() const;
    static const char* NameOf(Show show);

    /// The placement of `control` (its defaults when not moved).
    Placement Of(const std::string& control) const;

    /// Where a control of `size` wanting its centre at `wanted` goes: moved the least
    /// distance that keeps it whole on the 1280x720 screen and off every rectangle of
    /// `keepClear` (the menu bar and the status display above the play field).
    static engine::Vec2 Clamp(engine::Vec2 wanted, engine::Vec2 size, const std::vector<engine::Rect>& keepClear);
};

}  // namespace ui
