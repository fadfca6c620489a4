#pragma once
// A real headless engine with one canvas, and helpers that build controls at exact screen
// rectangles and drive them the way players (and the automation interface) do: injected
// pointer presses, keys and gamepad buttons, one frame each.
#include <gtest/gtest.h>

#include <string>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

class UiTest : public ::testing::Test {
protected:
    engine::Engine engine{engine::EngineOptions{}};
    engine::GameObject* canvas = nullptr;

    void SetUp() override {
        canvas = engine::GameObject::Create("Canvas");
        canvas->AddComponent<engine::ui::Canvas>();
    }

    engine::Input& input() { return engine.input(); }
    engine::EventSystem& events() { return engine.events(); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Step();
    }

    /// An object under `parent` (the canvas by default) covering `rect` of its parent, in pixels.
    engine::GameObject* Box(const std::string& name, engine::Rect rect, engine::GameObject* parent = nullptr) {
        engine::GameObject* o = engine::GameObject::Create(name, parent ? parent : canvas);
        auto* rt = o->AddComponent<engine::ui::RectTransform>();
        rt->SetAnchorPoint({0, 0});
        rt->anchoredPosition = {rect.x, rect.y};
        rt->sizeDelta = {rect.w, rect.h};
        return o;
    }
    /// A panel: a box with a picture that catches pointers.
    engine::GameObject* Panel(const std::string& name, engine::Rect rect, engine::GameObject* parent = nullptr) {
        engine::GameObject* o = Box(name, rect, parent);
        o->AddComponent<engine::ui::Image>();
        return o;
    }
    /// A button that counts its clicks into `clicks`.
    engine::ui::Button* CountingButton(const std::string& name, engine::Rect rect, int& clicks,
                                       engine::GameObject* parent = nullptr) {
        engine::GameObject* o = Panel(name, rect, parent);
        auto* b = o->AddComponent<engine::ui::Button>();
        b->onClick.AddListener(*b, [&clicks] { ++clicks; });
        return b;
    }

    /// Pointer down in one frame and up in the next, as the automation's `tap` does.
    void Tap(engine::Vec2 point, int pointer = 0) {
        input().InjectPointer({engine::PointerEvent::Kind::Down, pointer, point});
        Frames(1);
        input().InjectPointer({engine::PointerEvent::Kind::Up, pointer, point});
        Frames(1);
    }
    /// Taps the centre of an object's screen rectangle.
    void TapObject(const engine::GameObject& o) {
        std::optional<engine::Rect> r = events().ScreenRectOf(o);
        ASSERT_TRUE(r.has_value()) << o.name() << " has no screen rect";
        Tap(r->Center());
    }
    /// A key pressed in one frame and released in the next.
    void PressKey(engine::Key key) {
        input().InjectKey(key, true);
        Frames(1);
        input().InjectKey(key, false);
        Frames(1);
    }
    void Pad(engine::GamepadButton button) {
        input().InjectGamepadButton(button, true);
        Frames(1);
        input().InjectGamepadButton(button, false);
        Frames(1);
    }
    std::string FocusedName() {
        engine::ui::Selectable* f = events().focused();
        return f ? f->gameObject().name() : "";
    }
};
