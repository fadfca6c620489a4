#include <cmath>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/automation/StateDump.h"
#include "engine/content/ComponentRegistry.h"
#include "ui/ControlsPage.h"
#include "ui/DisplayPage.h"
#include "ui/TouchControls.h"
#include "ui/TouchPage.h"
#include "ui/UiSetup.h"

namespace ui {
namespace {

nlohmann::json Tenths(float v) { return std::round(v * 10.0f) / 10.0f; }

// "touchControls.*": how the on-screen controls show now (see docs/automation.md).
nlohmann::json TouchControlsSection() {
    const TouchControls* controls = engine::GameObject::FindObjectOfType<TouchControls>();
    if (!controls) return nullptr;
    nlohmann::json out = {{"shown", controls->shown()},
                          {"show", TouchLayout::NameOf(controls->layout().show)},
                          {"mirrored", controls->layout().mirrored},
                          {"editing", controls->editing()}};
    nlohmann::json list = nlohmann::json::object();
    for (const TouchControls::Control& c : controls->controls()) {
        const engine::Rect r = controls->ShownRect(c);
        const TouchLayout::Placement p = controls->layout().Of(c.name);
        list[c.name] = {{"x", Tenths(r.Center().x)}, {"y", Tenths(r.Center().y)}, {"w", Tenths(r.w)}, {"h", Tenths(r.h)},
                        {"size", p.size}, {"opacity", p.opacity}};
    }
    out["controls"] = std::move(list);
    return out;
}

}  // namespace

void RegisterSettings(engine::Engine& e) {
    e.components().Register<ControlsPage>("ControlsPage");
    e.components().Register<DisplayPage>("DisplayPage");
    e.components().Register<TouchPage>("TouchPage");
    e.Service<engine::StateDump>().AddSection("touchControls", TouchControlsSection);
}

}  // namespace ui
