/*
 * Builds an animation set from a JSON reader, reporting problems as it meets them instead of
 * stopping at the first. Parameters come first, then states, then transitions, because later parts
 * store indices into the earlier lists: blends and conditions look up parameters, transitions look
 * up states. Entries with a serious fault are left out, while some lesser faults fall back to a
 * usable value, so one load can show many mistakes. Read gives up only when no state is left.
 */
#include "engine/anim/AnimationSet.h"


#include "engine/content/ContentReader.h"

namespace engine {

namespace {
// On an unknown type name `out` keeps its earlier value, and the false result makes the caller
// drop the parameter.
bool ReadType(const ContentReader& r, AnimatorParameterType& out) {
    std::string type = r.GetString("type", "float");
    if (type == "float") out = AnimatorParameterType::Float;
    else if (type == "bool") out = AnimatorParameterType::Bool;
    else if (type == "trigger") out = AnimatorParameterType::Trigger;
    else {
        r.Error("type must be \"float\", \"bool\" or \"trigger\", not \"" + type + "\"");
        return false;
    }
    return true;
}
}  // namespace

std::unique_ptr<AnimationSet> AnimationSet::Read(const ContentReader& reader) {
    auto set = std::make_unique<AnimationSet>();
    set->name_ = reader.GetString("name");
    set->ReadParameters(reader);
    set->ReadStates(reader);
    if (set->states_.empty()) {
        reader.Error("an animation set needs at least one state");
        // This path returns before these two keys are read, so they are accepted here ahead of
        // ReportUnused.
        reader.Accept("transitions");
        reader.Accept("default");
        reader.ReportUnused();
        return nullptr;
    }
    set->ReadTransitions(reader);
    if (reader.Has("default")) {
        std::string name = reader.GetString("default");
        int index = set->FindState(name);
        // An unknown name leaves the default at index 0, the first accepted state, which exists
        // because an empty list has already returned.
        if (index < 0) reader.Error("default: no state named \"" + name + "\"");
        else set->defaultState_ = index;
    }
    reader.ReportUnused();
    return set;
}

int AnimationSet::FindState(std::string_view name) const {
    for (std::size_t i = 0; i < states_.size(); ++i)
        if (states_[i].name == name) return static_cast<int>(i);
    return -1;
}

int AnimationSet::FindParameter(std::string_view name) const {
    for (std::size_t i = 0; i < parameters_.size(); ++i)
        if (parameters_[i].name == name) return static_cast<int>(i);
    return -1;
}

void AnimationSet::ReadParameters(const ContentReader& reader) {
    for (const ContentReader& r : reader.Array("parameters")) {
        AnimatorParameter p;
        p.name = r.GetString("name");
        bool ok = ReadType(r, p.type);
        if (p.name.empty()) {
            r.Error("a parameter needs a name");
            // Only accepted parameters are searched, so an entry refused for a bad type does not
            // block a later, correct one of the same name.
            ok = false;
        } else if (FindParameter(p.name) >= 0) {
            r.Error("parameter \"" + p.name + "\" is defined twice");
            ok = false;
        }
        // Bools share the float field as 0 or 1. A trigger's default is not read, so its value
        // stays 0.
        if (ok && p.type == AnimatorParameterType::Float) p.defaultValue = r.GetFloat("default", 0.0f);
        if (ok && p.type == AnimatorParameterType::Bool) p.defaultValue = r.GetBool("default", false) ? 1.0f : 0.0f;
        r.ReportUnused();
        if (ok) parameters_.push_back(std::move(p));
    }
}

void AnimationSet::ReadStates(const ContentReader& reader) {
    for (const ContentReader& r : reader.Array("states")) {
        AnimationState s;
        s.name = r.GetString("name");
        bool ok = true;
        if (s.name.empty() || s.name == "Any") {
            r.Error(s.name.empty() ? "a state needs a name" : "\"Any\" is not a state name");
            ok = false;
        } else if (FindState(s.name) >= 0) {
            r.Error("state \"" + s.name + "\" is defined twice");
            ok = false;
        }
        s.length = r.GetFloat("length", 1.0f);
        // Written as a negated comparison so that NaN is refused too; `length <= 0` would let it
        // through.
        if (!(s.length > 0.0f)) {
            r.Error("length must be more than 0 seconds");
            ok = false;
        }
        s.loop = r.GetBool("loop", true);
        s.speed = r.GetFloat("speed", 1.0f);
        // Unlike a bad length, a negative speed does not cost the state: it is reported and
        // replaced by 1.
        if (s.speed < 0.0f) {
            r.Error("speed must not be negative");
            s.speed = 1.0f;
        }
        s.frames = r.GetStrings("frames");
        if (r.Has("blend")) {
            if (!s.frames.empty()) r.Error("a state has \"frames\" or a \"blend\", not both");
            ContentReader blend = r.Child("blend");
            for (const char* axis : {"x", "y"}) {
                // An axis may be left out and keeps index -1, so a blend can be steered by x
                // alone.
                if (!blend.Has(axis)) continue;
                std::string name = blend.GetString(axis);
                int index = FindParameter(name);
                if (index < 0 || parameters_[static_cast<std::size_t>(index)].type != AnimatorParameterType::Float)
                    blend.Error(std::string(axis) + ": no float parameter named \"" + name + "\"");
                else (axis[0] == 'x' ? s.blendX : s.blendY) = index;
            }
            for (const ContentReader& m : blend.Array("motions")) {
                AnimationMotion motion;
                // A blend along one axis may give a plain number: "at": 0.5 becomes the point
                // (0.5, 0).
                if (m.Has("at") && m.node()["at"].is_number()) motion.at = {m.GetFloat("at"), 0.0f};
                else motion.at = m.GetVec2("at");
                motion.frames = m.GetStrings("frames");
                if (motion.frames.empty()) m.Error("a motion needs frames");
                m.ReportUnused();
                s.motions.push_back(std::move(motion));
            }
            if (s.motions.empty()) blend.Error("a blend needs motions");
            blend.ReportUnused();
        }
        r.ReportUnused();
        // Indices count accepted states only: if the second of three is refused, the third gets
        // index 1. Transitions therefore look up names after this loop has finished, not positions
        // in the file.
        if (ok) states_.push_back(std::move(s));
    }
}

bool AnimationSet::ReadCondition(const ContentReader& r, AnimatorCondition& out) const {
    std::string name = r.GetString("parameter");
    int index = FindParameter(name);
    if (index < 0) {
        r.Error("no parameter named \"" + name + "\"");
        // Without a known parameter there is no type to say which key belongs here, so all three
        // possible ones are accepted and only the wrong name is reported.
        r.Accept("is");
        r.Accept("greater");
        r.Accept("less");
        return false;
    }
    out.parameter = index;
    switch (parameters_[static_cast<std::size_t>(index)].type) {
        case AnimatorParameterType::Bool:
            if (!r.Has("is")) {
                r.Error("a bool condition needs \"is\": true or false");
                return false;
            }
            out.mode = r.GetBool("is") ? ConditionMode::IsTrue : ConditionMode::IsFalse;
            return true;
        case AnimatorParameterType::Float:
            // The two are equal when both keys are present or both are missing; exactly one must
            // be given.
            if (r.Has("greater") == r.Has("less")) {
                r.Error("a float condition needs one of \"greater\" or \"less\"");
                return false;
            }
            out.mode = r.Has("greater") ? ConditionMode::Greater : ConditionMode::Less;
            out.threshold = r.GetFloat(r.Has("greater") ? "greater" : "less");
            return true;
        case AnimatorParameterType::Trigger: out.mode = ConditionMode::Trigger; return true;
    }
    return false;
}

void AnimationSet::ReadTransitions(const ContentReader& reader) {
    for (const ContentReader& r : reader.Array("transitions")) {
        AnimationTransition t;
        bool ok = true;
        std::string from = r.GetString("from");
        std::string to = r.GetString("to");
        // -1 means "Any" here but also a failed lookup, so the check below compares the name as
        // well; testing the index alone would refuse every "Any" transition.
        t.from = from == "Any" ? -1 : FindState(from);
        t.to = FindState(to);
        if (from != "Any" && t.from < 0) {
            r.Error("from: no state named \"" + from + "\"");
            ok = false;
        }
        if (t.to < 0) {
            r.Error("to: no state named \"" + to + "\"");
            ok = false;
        }
        if (r.Has("exitTime")) {
            t.hasExitTime = true;
            t.exitTime = r.GetFloat("exitTime", 1.0f);
            if (t.exitTime < 0.0f) {
                r.Error("exitTime must not be negative");
                ok = false;
            }
        }
        t.offset = r.GetFloat("offset", 0.0f);
        if (t.offset < 0.0f) {
            r.Error("offset must not be negative");
            t.offset = 0.0f;
        }
        t.toSelf = r.GetBool("toSelf", false);
        for (const ContentReader& c : r.Array("conditions")) {
            AnimatorCondition condition;
            // One bad condition drops the whole transition; kept with the conditions that remain,
            // it would fire more easily than the file asks.
            if (ReadCondition(c, condition)) t.conditions.push_back(condition);
            else ok = false;
            c.ReportUnused();
        }
        // Testing `ok` first avoids a misleading second message when the list is empty only
        // because its conditions were refused.
        if (ok && t.conditions.empty() && !t.hasExitTime) {
            r.Error("a transition needs conditions or an exitTime");
            ok = false;
        }
        r.ReportUnused();
        if (ok) transitions_.push_back(std::move(t));
    }
}

}  // namespace engine
