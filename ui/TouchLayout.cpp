/*
 * Converts the layout to and from its settings section and works out where a control may sit on
 * the 1280x720 screen. Reading replaces or limits bad values one at a time, so a damaged entry
 * does not cost the player the others. Both directions leave out placements equal to the defaults,
 * and Of gives the defaults for a name it does not find, so an absent entry and a default one mean
 * the same. Clamp works from its arguments alone and keeps no state.
 */
#include "ui/TouchLayout.h"

#include <algorithm>
#include <cmath>

namespace ui {
namespace {

constexpr float kLayoutWidth = 1280.0f, kLayoutHeight = 720.0f;
// The largest centre any control may be given in the file (off-screen values are clamped
// when shown, this only keeps nonsense out).
constexpr float kFar = 10000.0f;

// A wrong type or a value that is not finite gives the fallback, while a number out of range is
// pulled to the nearest limit: a size of 3 becomes 1.6, a size of "big" becomes 1.
float Number(const nlohmann::json& object, const char* key, float fallback, float lo, float hi) {
    auto it = object.find(key);
    if (it == object.end() || !it->is_number()) return fallback;
    const float v = it->get<float>();
    return std::isfinite(v) ? std::clamp(v, lo, hi) : fallback;
}

// Strict comparisons: rectangles that just share an edge do not overlap. Clamp depends on this,
// since it sets controls flush against the rectangle they leave.
bool Overlaps(const engine::Rect& a, const engine::Rect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// The half sizes are capped at half the screen because std::clamp needs its low limit not above
// its high one. A control 120 wide may have its centre from 60 to 1220; one 1400 wide is held at
// 640.
engine::Vec2 OnScreen(engine::Vec2 c, engine::Vec2 size) {
    const float hw = std::min(size.x, kLayoutWidth) * 0.5f, hh = std::min(size.y, kLayoutHeight) * 0.5f;
    return {std::clamp(c.x, hw, kLayoutWidth - hw), std::clamp(c.y, hh, kLayoutHeight - hh)};
}

}  // namespace

// These words are what FromJson compares with, so a change here needs the same change there.
const char* TouchLayout::NameOf(Show show) {
    switch (show) {
        case Show::Always: return "always";
        case Show::Never: return "never";
        case Show::Auto: break;
    }
    return "auto";
}

TouchLayout TouchLayout::FromJson(const nlohmann::json& section) {
    TouchLayout layout;
    if (!section.is_object()) return layout;
    if (auto it = section.find("show"); it != section.end() && it->is_string()) {
        const std::string& show = it->get_ref<const std::string&>();
        // Any other word leaves Auto, which is why "auto" itself needs no test.
        if (show == "always") layout.show = Show::Always;
        else if (show == "never") layout.show = Show::Never;
    }
    if (auto it = section.find("mirrored"); it != section.end() && it->is_boolean()) layout.mirrored = it->get<bool>();
    auto controls = section.find("controls");
    if (controls == section.end() || !controls->is_object()) return layout;
    for (const auto& [name, value] : controls->items()) {
        if (!value.is_object() || name.empty() || name.size() > 64) continue;
        Placement p;
        p.size = Number(value, "size", 1.0f, kMinSize, kMaxSize);
        p.opacity = Number(value, "opacity", 1.0f, kMinOpacity, kMaxOpacity);
        // A centre needs both numbers; with just one of them the control keeps the content's
        // place.
        if (value.contains("x") && value.contains("y") && value["x"].is_number() && value["y"].is_number())
            p.centre = engine::Vec2{Number(value, "x", 0.0f, -kFar, kFar), Number(value, "y", 0.0f, -kFar, kFar)};
        if (!(p == Placement{})) layout.controls[name] = p;
    }
    return layout;
}

nlohmann::json TouchLayout::ToJson() const {
    nlohmann::json controlsJson = nlohmann::json::object();
    for (const auto& [name, p] : controls) {
        // Catches a control that was changed and brought back to its defaults, which still has an
        // entry in the map.
        if (p == Placement{}) continue;
        nlohmann::json entry = {{"size", p.size}, {"opacity", p.opacity}};
        if (p.centre) {
            // Whole pixels read best in the file and are all a finger can place.
            entry["x"] = std::round(p.centre->x);
            entry["y"] = std::round(p.centre->y);
        }
        controlsJson[name] = std::move(entry);
    }
    return {{"show", NameOf(show)}, {"mirrored", mirrored}, {"controls", std::move(controlsJson)}};
}

// Looks up with find, since the index operator would add an entry for each name asked about.
TouchLayout::Placement TouchLayout::Of(const std::string& control) const {
    auto it = controls.find(control);
    return it == controls.end() ? Placement{} : it->second;
}

// `size` is the size as shown, already scaled. With a bar of 1280x60 at the top, a 100x100 control
// wanted at (600, 40) is first brought on screen at (600, 50), then placed below the bar at (600,
// 110); the other three ways still overlap once they are brought back on screen.
engine::Vec2 TouchLayout::Clamp(engine::Vec2 wanted, engine::Vec2 size, const std::vector<engine::Rect>& keepClear) {
    const auto rectAt = [&](engine::Vec2 at) {
        return engine::Rect{at.x - size.x * 0.5f, at.y - size.y * 0.5f, size.x, size.y};
    };
    // Empty rectangles block nothing. The first one covered is returned, and the rounds below deal
    // with them one by one.
    const auto blocker = [&](engine::Vec2 at) -> const engine::Rect* {
        for (const engine::Rect& r : keepClear)
            if (r.w > 0.0f && r.h > 0.0f && Overlaps(rectAt(at), r)) return &r;
        return nullptr;
    };
    engine::Vec2 c = OnScreen(wanted, size);
    // Out from under each rectangle it covers, the shortest way from where it was wanted;
    // the rectangles sit apart along the top, so a few rounds settle it.
    for (int round = 0; round < 8; ++round) {
        const engine::Rect* r = blocker(c);
        if (!r) return c;
        const engine::Vec2 ways[] = {
            {c.x, r->y + r->h + size.y * 0.5f},
            {c.x, r->y - size.y * 0.5f},
            {r->x - size.x * 0.5f, c.y},
            {r->x + r->w + size.x * 0.5f, c.y},
        };
        engine::Vec2 best = c;
        float bestDistance = 1e30f;
        for (engine::Vec2 way : ways) {
            const engine::Vec2 placed = OnScreen(way, size);
            if (Overlaps(rectAt(placed), *r)) continue;
            // A way that lands on another rectangle is a last resort.
            const float d = (placed - wanted).Length() + (blocker(placed) ? 1e6f : 0.0f);
            // Distance is taken from the wanted centre, not from the last round's, so several
            // rounds do not drift away. The added million outweighs any distance on the screen,
            // yet stays below the starting value, so such a way can still win when it is the only
            // one.
            if (d < bestDistance) {
                bestDistance = d;
                best = placed;
            }
        }
        // If no way clears the rectangle, the centre stays as it was. Being on the screen comes
        // before being clear: after the last round the centre is returned even if it still covers
        // something.
        c = best;
    }
    return c;
}

}  // namespace ui
