/*
 * Plays a parsed script against the running engine by injecting input at the start of frames. Each
 * call first finishes what an earlier command left open, such as a release, a drag, the check of a
 * tap or a wait, and then runs commands until one needs a frame to pass. Failures are printed and
 * counted, and the script carries on after them. When the commands have run out and nothing is
 * open, the engine is asked to quit. The pending tap is a pointer into the script's commands, so
 * that list must not change during a run.
 */
#include "engine/automation/ScriptRunner.h"

#include <cmath>
#include <cstdio>
#include <fstream>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/automation/StateDump.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Renderer.h"
#include "engine/replay/ReplayChannels.h"
#include "engine/ui/EventSystem.h"

namespace engine {

ScriptRunner::ScriptRunner(Engine& engine, Script script, std::ostream& out)
    : engine_(engine), script_(std::move(script)), out_(out) {}

// Nothing runs before this call. The hook keeps a bare `this`, so the runner must stay alive and
// at the same address for as long as the engine calls it.
void ScriptRunner::Attach() {
    engine_.AddFrameStartHook([this] { OnFrameStart(); });
}

void ScriptRunner::Fail(const ScriptCommand& c, const std::string& message) {
    ++failures_;
    // The game time tells where in a long run it went wrong.
    char at[32];
    std::snprintf(at, sizeof at, " (at %.2f s)", engine_.clock().unscaledTime);
    // A command without a file name of its own is reported under the script's. Names and messages
    // can hold any text from the script, hence the escaping.
    out_ << EscapeControls(c.file.empty() ? script_.file : c.file) << ":" << c.line << ": " << EscapeControls(message)
         << at << "\n";
}

void ScriptRunner::OnFrameStart() {
    Input& input = engine_.input();
    // A tap or key press lasts one frame: release it at the start of the next.
    if (releases_ > 0) {
        // `key` holds a key or a gamepad button as a plain number, and the `pad` flag tells which
        // type to cast it back to.
        if (release_.pointer) input.InjectPointer({PointerEvent::Kind::Up, 0, {release_.x, release_.y}});
        else if (release_.pad) input.InjectGamepadButton(static_cast<GamepadButton>(release_.key), false);
        else input.InjectKey(static_cast<Key>(release_.key), false);
        // The release gets a frame to itself, so the next command never shares one with it.
        releases_ = 0;
        return;
    }
    if (drag_) {
        StepDrag();
        return;
    }
    // Pressed in one frame and let go in the next, a tap is judged here in the third, before any
    // later command can add a press of its own.
    CheckTap();
    if (waitFrames_ > 0) {
        --waitFrames_;
        return;
    }
    if (waitUntil_ >= 0) {
        // The slack keeps a wait from lasting one frame too long when rounding leaves the clock
        // just short of the target. A negative `waitUntil_` means that no wait is running.
        if (engine_.clock().unscaledTime + Clock::kTimeSlack < waitUntil_) return;
        waitUntil_ = -1.0;
    }
    while (next_ < script_.commands.size()) {
        // `next_` moves on before the command runs, so one that ends the frame is not run again in
        // the next.
        const ScriptCommand& c = script_.commands[next_++];
        if (!Execute(c)) return;
    }
    // A last command that ends the frame returns from the loop above, so quitting comes in a later
    // frame, after its release, drag or tap check is done.
    if (next_ >= script_.commands.size() && releases_ == 0 && !tap_ && !drag_) engine_.RequestQuit();
}

void ScriptRunner::CheckTap() {
    if (!tap_) return;
    // An unchanged count since the press means that nothing took it.
    if (engine_.input().pointerTakes() == takesBeforeTap_) {
        char where[64];
        std::snprintf(where, sizeof where, "(%.0f, %.0f)", tapPoint_.x, tapPoint_.y);
        Fail(*tap_, "tap " + tap_->target + ": nothing took the tap at " + where +
                        " (nothing of the interface there, and no world object that anything listens to)");
    }
    // Cleared on success too, so each tap is judged once.
    tap_ = nullptr;
}

Vec2 ScriptRunner::TapPoint(const GameObject& target) {
    // The result is in screen coordinates whichever way it is found. A rectangle on the screen
    // comes first, and only objects without one are projected from the world.
    if (auto rect = engine_.events().ScreenRectOf(target)) return rect->Center();
    // A world object is pressed where it can be touched: the middle of its collider (its
    // position may be the collider's bottom edge, as a building's is).
    if (const auto* collider = target.GetComponent<Collider2D>()) {
        const Rect box = collider->bounds();
        // A collider with no width and no height is passed over in favour of the position; a flat
        // one still has a usable middle.
        if (box.w > 0.0f || box.h > 0.0f) return engine_.renderer().WorldToScreen(box.Center());
    }
    return engine_.renderer().WorldToScreen(target.transform().position());
}

void ScriptRunner::StepDrag() {
    constexpr int kSteps = 6;
    Drag& d = *drag_;
    ++d.step;
    // With a DX of 60 the six moves land 10, 20 and so on up to 60 pixels from the start. The
    // seventh call is held at 6 by the minimum, so the pointer is let go exactly where the last
    // move ended.
    const Vec2 at = d.from + d.by * (static_cast<float>(std::min(d.step, kSteps)) / kSteps);
    if (d.step <= kSteps) {
        engine_.input().InjectPointer({PointerEvent::Kind::Move, 0, at});
        return;
    }
    engine_.input().InjectPointer({PointerEvent::Kind::Up, 0, at});
    drag_.reset();
}

bool ScriptRunner::Tap(const ScriptCommand& c) {
    GameObject* target = GameObject::Find(c.target);
    if (!target) {
        Fail(c, "tap: no active object named \"" + c.target + "\"");
        // Returning true lets the script go on with its next command in the same frame, as nothing
        // was pressed.
        return true;
    }
    const Vec2 point = TapPoint(*target);
    engine_.input().InjectPointer({PointerEvent::Kind::Down, 0, point});
    release_ = {true, 0, point.x, point.y};
    releases_ = 1;
    // From here on the release and the check are left to later frames: `releases_` brings the
    // pointer up, and `tap_` makes CheckTap compare the count.
    tap_ = &c;
    takesBeforeTap_ = engine_.input().pointerTakes();
    tapPoint_ = point;
    return false;
}

// Returns true when the next command may run in the same frame, false when this one needs a frame
// to pass first.
bool ScriptRunner::Execute(const ScriptCommand& c) {
    using Kind = ScriptCommand::Kind;
    Input& input = engine_.input();
    switch (c.kind) {
        case Kind::Wait:
            waitUntil_ = engine_.clock().unscaledTime + c.seconds;
            // The time is checked at the start of later frames, so a wait of 0 lasts one frame.
            return false;
        case Kind::Frames:
            if (c.frames == 0) return true;
            // This frame counts as the first. `frames 3` stores 2, the next two frame starts use
            // those up, and the command after it runs at the third.
            waitFrames_ = c.frames - 1;
            return false;
        case Kind::Tap: return Tap(c);
        case Kind::Hover: {
            // The mouse moves over the object and stays there, pressing nothing.
            GameObject* target = GameObject::Find(c.target);
            if (!target) {
                Fail(c, "hover: no active object named \"" + c.target + "\"");
                return true;
            }
            input.InjectPointer({PointerEvent::Kind::Move, 0, TapPoint(*target)});
            return false;
        }
        // Takes no frame, so a `wait` or `frames` has to follow for the stick to be held over
        // time.
        case Kind::Stick: input.SetVirtualStick(StickDrag{c.degrees, c.pixels}); return true;
        case Kind::StickOff: input.SetVirtualStick(std::nullopt); return true;
        case Kind::Key: {
            Key key = Input::KeyFromName(c.target);
            input.InjectKey(key, true);
            release_ = {false, static_cast<int>(key), 0, 0};
            releases_ = 1;
            return false;
        }
        case Kind::Pad: {
            // Dereferenced without a test because the parser refuses unknown button names.
            const GamepadButton button = *Input::GamepadButtonFromName(c.target);
            input.InjectGamepadButton(button, true);
            release_ = {false, static_cast<int>(button), 0, 0, true};
            releases_ = 1;
            return false;
        }
        case Kind::Gamepad: {
            const GamepadLayout layout = c.target == "shapes"    ? GamepadLayout::Shapes
                                         : c.target == "swapped" ? GamepadLayout::SwappedLetters
                                                                 : GamepadLayout::Letters;
            input.InjectGamepadConnected(layout, "Script pad (" + c.target + ")");
            return true;
        }
        case Kind::Drag: {
            GameObject* target = GameObject::Find(c.target);
            if (!target) {
                Fail(c, "drag: no active object named \"" + c.target + "\"");
                return true;
            }
            const Vec2 from = TapPoint(*target);
            input.InjectPointer({PointerEvent::Kind::Down, 0, from});
            // Only the press happens now. Step 0 means that no move has been made; StepDrag makes
            // the first one at the next frame start.
            drag_ = Drag{from, {c.dx, c.dy}, 0};
            return false;
        }
        case Kind::Hold:
        case Kind::Release:
            // Held across frames until released: holding Up in a portal, walking with a key.
            input.InjectKey(Input::KeyFromName(c.target), c.kind == Kind::Hold);
            return true;
        // Ends the frame so that the text is handled before the next command looks at its effect.
        case Kind::Type: input.InjectText(c.target); return false;
        case Kind::Set: {
            // Noted first: a replay runs it at the same moment, even when it ends the game.
            engine_.Service<ReplayChannels>().Note("set", {{"path", c.target}, {"value", c.value}});
            std::string error;
            if (!engine_.Service<StateDump>().Set(c.target, c.value, error)) Fail(c, "set " + c.target + ": " + error);
            return true;
        }
        case Kind::Expect: {
            // Built anew for each expect, so it shows what a `set` just before it in the same
            // frame has changed.
            nlohmann::json dump = engine_.Service<StateDump>().Build();
            std::optional<nlohmann::json> actual = LookupPath(dump, c.target);
            // A missing path gets its own message, so a misspelt one is not mistaken for a wrong
            // value.
            if (!actual) {
                Fail(c, "expect " + c.target + " " + c.op + " " + c.value.dump() + ": no such path in the state");
            } else if (!CompareValues(*actual, c.op, c.value)) {
                Fail(c, "expect " + c.target + " " + c.op + " " + c.value.dump() + ": actual " + actual->dump());
            }
            return true;
        }
        case Kind::Dump: {
            std::ofstream file(c.target);
            if (!file) {
                Fail(c, "dump: cannot write " + c.target);
                return true;
            }
            file << engine_.Service<StateDump>().Build().dump(2) << "\n";
            return true;
        }
        case Kind::Screenshot:
            // The mode is tested first, so the renderer is not asked for a picture in a mode that
            // draws none.
            if (engine_.options().mode != EngineMode::Offscreen && engine_.options().mode != EngineMode::Window) {
                Fail(c, "screenshot needs --offscreen (nothing is drawn headless)");
            } else if (!engine_.renderer().Screenshot(c.target)) {
                Fail(c, "screenshot: could not write " + c.target);
            }
            return true;
    }
    return true;
}

}  // namespace engine
