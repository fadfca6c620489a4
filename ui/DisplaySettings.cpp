/*
 * Turns the display settings into JSON and back, and copies them into the engine's start-up
 * options. Reading starts from a default-built object and overwrites a field only when its value
 * has passed the checks for it, so FromJson gives a full set of settings even from a partly wrong
 * section. ToJson writes the same keys that FromJson reads.
 */
#include "ui/DisplaySettings.h"

#include <algorithm>

namespace ui {
namespace {

// Leaves `out` as it was when the key is missing or `ok` refuses the value. The check comes before
// get<T>(), which throws on a string where a bool is wanted.
template <class T>
void Read(const nlohmann::json& section, const char* key, T& out, bool (*ok)(const nlohmann::json&)) {
    auto it = section.find(key);
    if (it != section.end() && ok(*it)) out = it->get<T>();
}

bool IsBool(const nlohmann::json& v) { return v.is_boolean(); }
bool IsInt(const nlohmann::json& v) { return v.is_number_integer(); }

}  // namespace

bool DisplaySettings::IsCap(int cap) { return std::find(kCaps.begin(), kCaps.end(), cap) != kCaps.end(); }

DisplaySettings DisplaySettings::FromJson(const nlohmann::json& section) {
    DisplaySettings s;
    if (!section.is_object()) return s;
    Read(section, "fullscreen", s.fullscreen, IsBool);
    Read(section, "vsync", s.vsync, IsBool);
    Read(section, "pauseWhenUnfocused", s.pauseWhenUnfocused, IsBool);
    // Read into a local first, so an integer outside kCaps, such as 75, leaves the default of 60.
    int cap = s.frameRateCap;
    Read(section, "frameRateCap", cap, IsInt);
    if (IsCap(cap)) s.frameRateCap = cap;
    auto window = section.find("window");
    if (window != section.end() && window->is_object()) {
        // Width and height pass or fail as a pair: 1600 by 100 keeps both defaults, because 100 is
        // under 180.
        int w = s.window.width, h = s.window.height, x = 0, y = 0;
        Read(*window, "width", w, IsInt);
        Read(*window, "height", h, IsInt);
        // A size no window can have is a slip of the pen; the default is kept.
        if (w >= 320 && w <= 7680 && h >= 180 && h <= 4320) {
            s.window.width = w;
            s.window.height = h;
        }
        // A place needs both coordinates; one alone is ignored. Negative values pass, as a desktop
        // can reach left of or above its origin.
        auto hasInt = [&](const char* key) { return window->contains(key) && (*window)[key].is_number_integer(); };
        if (hasInt("x") && hasInt("y")) {
            Read(*window, "x", x, IsInt);
            Read(*window, "y", y, IsInt);
            if (std::abs(x) <= 100000 && std::abs(y) <= 100000) {
                s.window.x = x;
                s.window.y = y;
            }
        }
        Read(*window, "maximized", s.window.maximized, IsBool);
    }
    return s;
}

nlohmann::json DisplaySettings::ToJson() const {
    nlohmann::json w = {{"width", window.width}, {"height", window.height}, {"maximized", window.maximized}};
    // Without a full place neither key is written, and FromJson then leaves the place unset too.
    if (window.x && window.y) {
        w["x"] = *window.x;
        w["y"] = *window.y;
    }
    return {{"fullscreen", fullscreen},
            {"window", std::move(w)},
            {"vsync", vsync},
            {"frameRateCap", frameRateCap},
            {"pauseWhenUnfocused", pauseWhenUnfocused}};
}

void DisplaySettings::ApplyTo(engine::EngineOptions& options) const {
    options.fullscreen = fullscreen;
    options.window = window;
    options.vsync = vsync;
    options.frameRateCap = frameRateCap;
}

}  // namespace ui
