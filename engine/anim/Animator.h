#pragma once
// Plays an animation set on its object: holds the current state and its normalized time,
// the parameter values, and fires transitions. It advances in the fixed step (by
// AnimationSystem, dt × speed), so hit windows, which are slices of normalized time, line
// up with physics steps. The picture of the current frame goes to the SpriteRenderer on
// the same object.
//
// Normalized time counts passes: 0 at the start of a state, 1 after one pass of `length`
// seconds. It keeps counting past 1, looping or not (1.5 is halfway through the second
// pass of a looping state); a state that does not loop holds its last frame from 1 on,
// which is when "played through" checks (normalized time > 1) and exit times fire.
//
// Parameters and Play work from the moment the component exists. Re-enabling the
// component (or reactivating its object) starts the set over in its default state with
// default parameter values. A copy (Instantiate) takes the settings and starts fresh.
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"

namespace engine {

class AnimationSet;
class AnimationSystem;
class SpriteRenderer;

class Animator : public ComponentOf<Animator> {
public:
    Animator() = default;
    Animator(const Animator& other);
    ~Animator() override;

    /// Reads "controller" (the animation set's name) and "speed".
    void Load(const ContentReader& reader) override;
    void OnEnable() override;
    void OnDisable() override;

    /// Name of the animation set (content/animations/<name>.json).
    const std::string& controller() const { return controller_; }
    /// Switches to another set, starting in its default state.
    void SetController(const std::string& name);
    /// Playback speed multiplier (1 = as authored, 0 = paused).
    float speed = 1.0f;

    /// Jumps to `state` at `normalizedTime` (0 = its start). There is one layer: `layer` is
    /// accepted and ignored. An unknown state is reported once and ignored.
    void Play(const std::string& state, int layer = -1, float normalizedTime = 0.0f);

    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    /// Sets a trigger parameter until a transition uses it.
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);

    /// Name of the current state ("" without an animation set).
    const std::string& currentStateName() const;
    /// Passes through the current state so far (see above).
    float normalizedTime() const;
    /// Seconds per pass of the current state.
    float currentStateLength() const;
    bool IsName(std::string_view state) const;
    /// The set being played, or null when `controller` names none.
    const AnimationSet* animationSet() const;

    /// Advances by `dt` seconds of game time; the animation system calls it every fixed step.
    void Tick(float dt);

private:
    friend class AnimationSystem;

    // Everything below starts over for a copy; it is filled when the set is first needed.
    struct Runtime {
        bool resolved = false;
        const AnimationSet* set = nullptr;
        std::vector<float> values;
        int state = 0;
        double time = 0.0;  // normalized time of the current state
        int shownFrame = -1;
        int shownMotion = -1;
        Ref<SpriteRenderer> renderer;
        std::set<std::string, std::less<>> warned;
    };

    bool Ready() const;
    void Restart();
    void Enter(int state, double normalizedTime);
    bool Transition();
    void PushFrame();
    int Parameter(std::string_view name, int expectedType) const;
    void Warn(const std::string& key, const std::string& message) const;

    std::string controller_;
    mutable Runtime rt_;
    bool restartOnEnable_ = false;
    AnimationSystem* system_ = nullptr;
    std::size_t index_ = 0;
};

}  // namespace engine
