/*
 * Registers the settings pages as components and adds two sections to the state dump, one for the
 * touch controls and one for the prompts and pages. The section functions look up the scene's
 * objects when they are called and keep nothing between calls. An object that is absent changes
 * the shape of the output instead of making the dump fail.
 */
#include <cmath>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/automation/StateDump.h"
#include "engine/content/ComponentRegistry.h"
#include "core/Bindings.h"
#include "ui/ActionBinding.h"
#include "ui/ControlsPage.h"
#include "ui/Prompts.h"
#include "ui/DisplayPage.h"
#include "ui/TouchControls.h"
#include "ui/TouchPage.h"
#include "ui/UiSetup.h"

namespace ui {
namespace {

// Reference pixels to a tenth, sizes and opacities to a hundredth, as a reader writes them.
nlohmann::json Tenths(float v) { return std::round(static_cast<double>(v) * 10.0) / 10.0; }
// The division is done in double so the dump shows a short decimal: a float 0.85 is really about
// 0.85000002, which scales and rounds to 85 and comes out as 0.85.
nlohmann::json Hundredths(float v) { return std::round(static_cast<double>(v) * 100.0) / 100.0; }

// "touchControls.*": how the on-screen controls show now (see docs/automation.md).
nlohmann::json TouchControlsSection() {
    const TouchControls* controls = engine::GameObject::FindObjectOfType<TouchControls>();
    // A null section means the scene has no touch controls, which differs from controls that exist
    // but are not shown.
    if (!controls) return nullptr;
    nlohmann::json out = {{"shown", controls->shown()},
                          {"show", TouchLayout::NameOf(controls->layout().show)},
                          {"mirrored", controls->layout().mirrored},
                          {"editing", controls->editing()}};
    // Made an object from the start, because a default json value would be written as null if
    // there were no controls.
    nlohmann::json list = nlohmann::json::object();
    for (const TouchControls::Control& c : controls->controls()) {
        // x and y below are the centre of this rectangle, not its corner. Size and opacity come
        // from the layout's placement instead.
        const engine::Rect r = controls->ShownRect(c);
        const TouchLayout::Placement p = controls->layout().Of(c.name);
        list[c.name] = {{"x", Tenths(r.Center().x)}, {"y", Tenths(r.Center().y)},  {"w", Tenths(r.w)},
                        {"h", Tenths(r.h)},          {"size", Hundredths(p.size)}, {"opacity", Hundredths(p.opacity)}};
    }
    out["controls"] = std::move(list);
    return out;
}

const char* DeviceName(Prompts::Device device) {
    switch (device) {
        case Prompts::Device::Gamepad: return "gamepad";
        case Prompts::Device::Touch: return "touch";
        case Prompts::Device::Keyboard: break;
    }
    // Keyboard leaves the switch to reach this line, so a value without a case also gets a name.
    return "keyboard";
}

const char* LayoutName(engine::GamepadLayout layout) {
    switch (layout) {
        case engine::GamepadLayout::Shapes: return "shapes";
        case engine::GamepadLayout::SwappedLetters: return "swapped";
        case engine::GamepadLayout::Letters: break;
    }
    // Letters is the fallback here in the same way.
    return "letters";
}

// "controls.*": what the prompts follow and show, and the settings pages (docs/automation.md).
nlohmann::json ControlsSection() {
    nlohmann::json hints = nlohmann::json::object();
    // Only bindings visible in the scene are listed. The object's name is the key, so of two
    // objects with the same name the later one's hint remains.
    for (const ActionBinding* b : engine::GameObject::FindObjectsOfType<ActionBinding>())
        if (b->gameObject().activeInHierarchy()) hints[b->gameObject().name()] = b->hintText();
    nlohmann::json out = {{"device", DeviceName(Prompts::Now())},
                          {"padLayout", LayoutName(Prompts::PadLayout())},
                          {"hints", std::move(hints)}};
    if (const ControlsPage* page = engine::GameObject::FindObjectOfType<ControlsPage>()) {
        // Stays empty while no cell waits for input, so the key "waiting" is present whenever the
        // page exists.
        std::string waiting;
        if (page->waiting()) {
            const core::Binding& b = core::Bindings::Current().Of(page->waiting()->action);
            waiting = ControlsPage::CellName(b, page->waiting()->slot, page->waiting()->pad);
        }
        out["page"] = {{"shown", page->shown()}, {"waiting", waiting}, {"status", page->status()}};
    }
    // Without a DisplayPage the key is left out, not set to false; the other pages are treated
    // alike.
    if (const DisplayPage* page = engine::GameObject::FindObjectOfType<DisplayPage>())
        out["displayPage"] = page->shown();
    // One page fills two keys, since it also answers for the layout editor.
    if (const TouchPage* page = engine::GameObject::FindObjectOfType<TouchPage>()) {
        out["touchPage"] = page->shown();
        out["editor"] = {{"shown", page->editing()}, {"selected", page->selected()}};
    }
    return out;
}

}  // namespace

void RegisterSettings(engine::Engine& e) {
    e.components().Register<ControlsPage>("ControlsPage");
    e.components().Register<DisplayPage>("DisplayPage");
    e.components().Register<TouchPage>("TouchPage");
    // The function itself is handed over, not its result, so the section can describe the scene at
    // the time of a dump.
    e.Service<engine::StateDump>().AddSection("touchControls", TouchControlsSection);
    e.Service<engine::StateDump>().AddSection("controls", ControlsSection);
}

}  // namespace ui
