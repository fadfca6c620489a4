#include "flow/Exit.h"

#include "core/SceneLookup.h"
#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/content/ContentReader.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"

namespace flow {

void Exit::Load(const engine::ContentReader& r) {
    r.GetLink("panel", panel_);
    r.GetLink("button", button_);
}

void Exit::Awake() {
    if (auto* b = button_.Get()) b->onClick.AddListener(*this, [this] { ExitClick(); });
}

void Exit::Update() { ExitKey(); }

void Exit::ExitKey() {
    engine::Engine& e = engine::Engine::Current();
    const engine::Input& input = e.input();
    // The press, not the hold: a key held on the desktop repeats for many frames, and the
    // Escape that just closed another panel must not open this one a frame later.
    const bool key = input.GetKeyDown(engine::Key::Escape) && !e.events().KeyUsed(engine::Key::Escape);
    const bool pad = input.GetGamepadButtonDown(engine::GamepadButton::Back) &&
                     !e.events().GamepadButtonUsed(engine::GamepadButton::Back);
    if (key || pad) core::SetObjectActive(panel_.Get(), true);
}

void Exit::ExitClick() { engine::Application::Quit(); }

}  // namespace flow
