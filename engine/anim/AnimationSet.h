#pragma once
// An animation set: the states a sprite animation can be in, the parameters that steer
// it and the transitions between states. Read from content/animations/<name>.json:
//
//   { "name": "player",
//     "parameters": [ { "name": "run", "type": "bool" },
//                     { "name": "speed", "type": "float", "default": 0 },
//                     { "name": "attack", "type": "trigger" } ],
//     "states": [
//       { "name": "Idle", "length": 1.0, "loop": true,
//         "frames": ["Controller/Player_B_idle_0", "Controller/Player_B_idle_1"] },
//       { "name": "Attack", "length": 0.5, "loop": false, "speed": 1, "frames": ["..."] },
//       { "name": "Move", "length": 0.6, "loop": true,
//         "blend": { "x": "DirectionX", "y": "DirectionY",
//                    "motions": [ { "at": [0, 0], "frames": ["..."] },
//                                 { "at": [1, 1], "frames": ["..."] } ] } } ],
//     "transitions": [
//       { "from": "Idle", "to": "Run", "conditions": [ { "parameter": "run", "is": true } ] },
//       { "from": "Run", "to": "Idle", "conditions": [ { "parameter": "speed", "less": 0.1 } ] },
//       { "from": "Attack", "to": "Idle", "exitTime": 1.0 },
//       { "from": "Any", "to": "Jump", "conditions": [ { "parameter": "attack" } ], "offset": 0 } ],
//     "default": "Idle" }
//
// A state lasts `length` seconds per pass and shows its frames in equal slices of the pass.
// A blended state picks, each step, the motion whose point `at` is nearest to the values of
// its parameters `x` (and `y`): sprites cannot be mixed, so the nearest one shows.
// Conditions: a bool parameter `is` true or false, a float parameter `greater` or `less`
// than a threshold (strictly), or a trigger (set and not yet used). A transition fires when
// all its conditions hold and, if it has an `exitTime`, once the state's normalized time
// has reached it (in every pass, for a looping state and an exit time below 1). "Any"
// transitions are tried first and never lead back into the state already playing unless
// `"toSelf": true`. The target state starts at normalized time `offset`.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"

namespace engine {

class ContentReader;

enum class AnimatorParameterType { Float, Bool, Trigger };

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Float;
    /// Starting value (bools and triggers: 0 or 1).
    float defaultValue = 0.0f;
};

/// One picture sequence of a blended state, chosen near its parameter point.
struct AnimationMotion {
    Vec2 at;
    std::vector<std::string> frames;
};

struct AnimationState {
    std::string name;
    /// Seconds per pass at speed 1.
    float length = 1.0f;
    bool loop = true;
    /// Multiplies the animator's speed for this state.
    float speed = 1.0f;
    /// Asset names shown in equal slices of a pass.
    std::vector<std::string> frames;
    /// Blended state: parameter indices steering the choice (-1 when unused) and the motions.
    int blendX = -1;
    int blendY = -1;
    std::vector<AnimationMotion> motions;
};

enum class ConditionMode { IsTrue, IsFalse, Greater, Less, Trigger };

struct AnimatorCondition {
    int parameter = 0;
    ConditionMode mode = ConditionMode::IsTrue;
    float threshold = 0.0f;
};

struct AnimationTransition {
    /// Index of the source state, or -1 for "Any".
    int from = -1;
    int to = 0;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    /// Normalized time of the source state from which the transition may fire.
    float exitTime = 1.0f;
    /// Normalized time the target state starts at.
    float offset = 0.0f;
    /// For "Any" transitions: may restart the state already playing.
    bool toSelf = false;
};

class AnimationSet {
public:
    /// Reads a set from `reader` (the whole file). Problems are reported with their file and
    /// JSON path; returns null when the set is unusable (no valid state).
    static std::unique_ptr<AnimationSet> Read(const ContentReader& reader);

    const std::string& name() const { return name_; }
    const std::vector<AnimatorParameter>& parameters() const { return parameters_; }
    const std::vector<AnimationState>& states() const { return states_; }
    const std::vector<AnimationTransition>& transitions() const { return transitions_; }
    /// Index of the state an animator starts in.
    int defaultState() const { return defaultState_; }

    /// Index of the named state or parameter, or -1.
    int FindState(std::string_view name) const;
    int FindParameter(std::string_view name) const;

private:
    void ReadParameters(const ContentReader& reader);
    void ReadStates(const ContentReader& reader);
    void ReadTransitions(const ContentReader& reader);
    bool ReadCondition(const ContentReader& reader, AnimatorCondition& out) const;

    std::string name_;
    std::vector<AnimatorParameter> parameters_;
    std::vector<AnimationState> states_;
    std::vector<AnimationTransition> transitions_;
    int defaultState_ = 0;
};

}  // namespace engine
