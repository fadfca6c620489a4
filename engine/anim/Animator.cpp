/*
 * Turns elapsed game time into a sprite: Tick advances the normalized time of the current state,
 * lets at most one transition fire, then sends the matching frame to the SpriteRenderer. Playback
 * rests on Ready(), which looks the set up on first use and fills in the default parameter values;
 * Transition and PushFrame do not call it and rely on their caller having done so. The parameter
 * setters just store numbers in rt_.values, which transitions and blends read later. Load,
 * SetController and Restart drop the resolved set, so the next Ready() begins again from the
 * default state.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/anim/AnimationSet.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/content/ContentReader.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {

namespace {
const std::string kNoState;

// Bools and triggers are stored as 0 or 1 in the same float array as numbers, so a trigger tests
// like a true bool. Greater and Less are strict: a value equal to the threshold meets neither.
bool Holds(const AnimatorCondition& c, float value) {
    switch (c.mode) {
        case ConditionMode::IsTrue:
        case ConditionMode::Trigger: return value != 0.0f;
        case ConditionMode::IsFalse: return value == 0.0f;
        case ConditionMode::Greater: return value > c.threshold;
        case ConditionMode::Less: return value < c.threshold;
    }
    return false;
}
}  // namespace

// The registration fields keep their defaults along with the runtime state; a copied system_ would
// make the copy unregister itself from a system it never joined.
Animator::Animator(const Animator& other)
    : ComponentOf<Animator>(other), speed(other.speed), controller_(other.controller_) {}

Animator::~Animator() {
    if (system_) system_->Unregister(*this);
}

// Resetting rt_ lets go of a set resolved under the old name, and also forgets which warnings were
// given.
void Animator::Load(const ContentReader& reader) {
    controller_ = reader.GetName("controller", "animation set", controller_);
    speed = reader.GetFloat("speed", speed);
    rt_ = {};
}

void Animator::OnEnable() {
    // The first enable skips the restart, so a Play or SetFloat made beforehand survives. After a
    // disable the restart comes before PushFrame, so the picture shown is already that of the
    // default state.
    if (restartOnEnable_) Restart();
    restartOnEnable_ = false;
    Engine::Current().animation().Register(*this);
    if (Ready()) PushFrame();
}

void Animator::OnDisable() {
    if (system_) system_->Unregister(*this);
    restartOnEnable_ = true;
}

// Restarts even when the name is unchanged. While the component is inactive no picture is sent;
// OnEnable does that later.
void Animator::SetController(const std::string& name) {
    controller_ = name;
    rt_ = {};
    if (isActiveAndEnabled() && Ready()) PushFrame();
}

bool Animator::Ready() const {
    if (!rt_.resolved) {
        // Marked before the lookup, so a missing set is searched for once and not on every call.
        // The failure holds until Load, SetController or Restart clears the flag.
        rt_.resolved = true;
        if (!controller_.empty() && Engine::HasCurrent()) rt_.set = Engine::Current().animation().Find(controller_);
        if (rt_.set) {
            rt_.values.clear();
            // values runs parallel to parameters(): an index from FindParameter, a condition or a
            // blend axis is good for both.
            for (const AnimatorParameter& p : rt_.set->parameters()) rt_.values.push_back(p.defaultValue);
            rt_.state = rt_.set->defaultState();
            rt_.time = 0.0;
        }
    }
    return rt_.set != nullptr;
}

void Animator::Restart() {
    rt_.resolved = false;
    rt_.set = nullptr;
    // No real frame has index -1, so the next PushFrame sends its sprite even if the frame number
    // is the same as before.
    rt_.shownFrame = rt_.shownMotion = -1;
    Ready();
}

// One message per key until rt_ is reset. State keys start with a line break, so a state and a
// parameter sharing a name are each reported.
void Animator::Warn(const std::string& key, const std::string& message) const {
    if (rt_.warned.insert(key).second) Log::Warning("Animator on " + gameObject().name() + ": " + message);
}

void Animator::Enter(int state, double normalizedTime) {
    rt_.state = state;
    rt_.time = std::max(normalizedTime, 0.0);
    rt_.shownFrame = rt_.shownMotion = -1;
}

void Animator::Play(const std::string& state, int layer, float normalizedTime) {
    (void)layer;  // one layer
    if (!Ready()) {
        Warn("\n" + state, "no animation set \"" + controller_ + "\" to play \"" + state + "\" from");
        return;
    }
    int index = rt_.set->FindState(state);
    if (index < 0) {
        Warn("\n" + state, "no state \"" + state + "\" in animation set \"" + controller_ + "\"");
        return;
    }
    Enter(index, normalizedTime);
    PushFrame();
}

// Gives the index into rt_.values, or -1 when there is no set, no such name or a different type.
// Setters then do nothing and getters return 0 or false. The type must match exactly: GetBool on a
// trigger warns and gives false.
int Animator::Parameter(std::string_view name, int expectedType) const {
    if (!Ready()) return -1;
    int index = rt_.set->FindParameter(name);
    if (index < 0) {
        Warn(std::string(name), "no parameter \"" + std::string(name) + "\" in animation set \"" + controller_ + "\"");
        return -1;
    }
    if (static_cast<int>(rt_.set->parameters()[static_cast<std::size_t>(index)].type) != expectedType) {
        Warn(std::string(name), "parameter \"" + std::string(name) + "\" is of another type");
        return -1;
    }
    return index;
}

void Animator::SetFloat(std::string_view name, float value) {
    int i = Parameter(name, static_cast<int>(AnimatorParameterType::Float));
    if (i >= 0) rt_.values[static_cast<std::size_t>(i)] = value;
}

float Animator::GetFloat(std::string_view name) const {
    int i = Parameter(name, static_cast<int>(AnimatorParameterType::Float));
    return i >= 0 ? rt_.values[static_cast<std::size_t>(i)] : 0.0f;
}

void Animator::SetBool(std::string_view name, bool value) {
    int i = Parameter(name, static_cast<int>(AnimatorParameterType::Bool));
    if (i >= 0) rt_.values[static_cast<std::size_t>(i)] = value ? 1.0f : 0.0f;
}

bool Animator::GetBool(std::string_view name) const {
    int i = Parameter(name, static_cast<int>(AnimatorParameterType::Bool));
    return i >= 0 && rt_.values[static_cast<std::size_t>(i)] != 0.0f;
}

void Animator::SetTrigger(std::string_view name) {
    int i = Parameter(name, static_cast<int>(AnimatorParameterType::Trigger));
    if (i >= 0) rt_.values[static_cast<std::size_t>(i)] = 1.0f;
}

void Animator::ResetTrigger(std::string_view name) {
    int i = Parameter(name, static_cast<int>(AnimatorParameterType::Trigger));
    if (i >= 0) rt_.values[static_cast<std::size_t>(i)] = 0.0f;
}

// Hands out a reference, hence the file-level empty string for the case without a set.
const std::string& Animator::currentStateName() const {
    return Ready() ? rt_.set->states()[static_cast<std::size_t>(rt_.state)].name : kNoState;
}

float Animator::normalizedTime() const { return Ready() ? static_cast<float>(rt_.time) : 0.0f; }

float Animator::currentStateLength() const {
    return Ready() ? rt_.set->states()[static_cast<std::size_t>(rt_.state)].length : 0.0f;
}

bool Animator::IsName(std::string_view state) const { return Ready() && currentStateName() == state; }

const AnimationSet* Animator::animationSet() const { return Ready() ? rt_.set : nullptr; }

void Animator::Tick(float dt) {
    if (!Ready()) return;
    const AnimationState& s = rt_.set->states()[static_cast<std::size_t>(rt_.state)];
    // The fixed step arrives as a float (0.02f is 0.0199999996 s); rounded to the
    // microsecond it is exactly 0.02 s again, so n steps land on n × 0.02 / length.
    double seconds = std::round(static_cast<double>(dt) * 1e6) / 1e6;
    // With dt 0.02, both speeds 1 and a length of 0.5 s, a step adds 0.04, so 25 steps make one
    // pass. A negative speed runs backwards and stops at 0.
    rt_.time = std::max(0.0, rt_.time + seconds * speed * s.speed / s.length);
    // Must precede PushFrame, so that a state entered in this step shows its own frame at once.
    Transition();
    PushFrame();
}

// Takes the first transition that qualifies and returns, so the order in the set decides between
// rivals. The new state starts at the transition's offset; time run past the exit point is not
// carried over.
bool Animator::Transition() {
    const AnimationSet& set = *rt_.set;
    const AnimationState& s = set.states()[static_cast<std::size_t>(rt_.state)];
    float t = static_cast<float>(rt_.time);
    // "Any" transitions first, then those of the current state, each in file order.
    for (int pass = 0; pass < 2; ++pass) {
        for (const AnimationTransition& tr : set.transitions()) {
            if (pass == 0 ? tr.from != -1 : tr.from != rt_.state) continue;
            // Without this, an "any" transition whose bool stays true would re-enter its state
            // every step and hold it at the start.
            if (tr.from == -1 && tr.to == rt_.state && !tr.toSelf) continue;
            if (tr.hasExitTime) {
                // In a looping state an exit time below 1 is tested against the current pass: at t
                // = 2.3 the fraction 0.3 reaches 0.25. An exit time of 1 or more counts total
                // passes, so 1.5 is reached once, midway through the second pass, and stays
                // reached.
                bool reached = s.loop && tr.exitTime < 1.0f ? t - std::floor(t) >= tr.exitTime : t >= tr.exitTime;
                if (!reached) continue;
            }
            // A transition without conditions passes here, on its exit time alone if it has one.
            bool holds = true;
            for (const AnimatorCondition& c : tr.conditions)
                holds = holds && Holds(c, rt_.values[static_cast<std::size_t>(c.parameter)]);
            if (!holds) continue;
            // Triggers are used up only once the whole transition is sure to fire. One that fails
            // on another condition, or waits for its exit time, leaves them set for a later step.
            for (const AnimatorCondition& c : tr.conditions)
                if (c.mode == ConditionMode::Trigger) rt_.values[static_cast<std::size_t>(c.parameter)] = 0.0f;
            Enter(tr.to, tr.offset);
            return true;
        }
    }
    return false;
}

void Animator::PushFrame() {
    const AnimationState& s = rt_.set->states()[static_cast<std::size_t>(rt_.state)];
    const std::vector<std::string>* frames = &s.frames;
    int motion = -1;
    if (!s.motions.empty()) {
        float x = s.blendX >= 0 ? rt_.values[static_cast<std::size_t>(s.blendX)] : 0.0f;
        float y = s.blendY >= 0 ? rt_.values[static_cast<std::size_t>(s.blendY)] : 0.0f;
        float best = 0.0f;
        // Picks the motion nearest to the blend point; squared distances rank the same as real
        // ones. On a tie the earlier motion stays: at (0.5, 0.5), motions at (1, 0) and (0, 1)
        // both score 0.5 and the first wins.
        for (std::size_t i = 0; i < s.motions.size(); ++i) {
            Vec2 d = s.motions[i].at - Vec2{x, y};
            float distance = Vec2::Dot(d, d);
            if (motion < 0 || distance < best) {
                motion = static_cast<int>(i);
                best = distance;
            }
        }
        frames = &s.motions[static_cast<std::size_t>(motion)].frames;
    }
    if (frames->empty()) return;
    double t = static_cast<float>(rt_.time);
    // With 4 frames, t = 1.25 in a looping state gives pass 0.25 and frame 1. A finished state
    // that does not loop gives pass 1.0, hence frame 4, which the clamp below brings back to 3.
    double pass = s.loop ? t - std::floor(t) : std::min(t, 1.0);
    int count = static_cast<int>(frames->size());
    // The small bias keeps a slice boundary that rounding left a hair short on its own frame.
    int frame = std::clamp(static_cast<int>(std::floor(pass * count + 1e-6)), 0, count - 1);
    // The motion counts too: the same frame number in another motion is a different sprite.
    if (frame == rt_.shownFrame && motion == rt_.shownMotion) return;
    SpriteRenderer* renderer = rt_.renderer.Get();
    if (!renderer || &renderer->gameObject() != &gameObject()) {
        renderer = GetComponent<SpriteRenderer>();
        rt_.renderer = renderer;
    }
    // Leaves before the frame is noted as shown, so a renderer added later receives it on the next
    // Tick.
    if (!renderer) return;
    renderer->SetSprite((*frames)[static_cast<std::size_t>(frame)]);
    rt_.shownFrame = frame;
    rt_.shownMotion = motion;
}

}  // namespace engine
