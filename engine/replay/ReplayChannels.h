#pragma once
// Values from outside the engine's input that a play depends on, made part of its record:
// how many document requests finished in a frame, what the network clock read, a script's
// `set`. The part of the game that takes such a value in notes it while a play is recorded,
// and takes the recorded one instead while a record is replayed. Values belong to the frame
// they were noted in and come back in the same frame, in the same order. An engine service;
// with nothing recording or replaying, Note does nothing and Take finds nothing.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

class ReplayChannels {
public:
    using Sink = std::function<void(std::string_view name, const nlohmann::json& value)>;
    using Entries = std::vector<std::pair<std::string, nlohmann::json>>;

    /// True while a record is being replayed: take values from Take, not from outside.
    bool replaying() const { return replaying_; }
    /// True while a play is being recorded (Note writes).
    bool recording() const { return sink_ && !replaying_; }
    /// While recording: writes `value` of channel `name` into the current frame.
    void Note(std::string_view name, const nlohmann::json& value) const;
    /// While replaying: the next value of `name` the record holds for this frame, or none.
    std::optional<nlohmann::json> Take(std::string_view name);

    // --- for the recorder and the replay ------------------------------------------------
    void SetSink(Sink sink) { sink_ = std::move(sink); }
    /// Starts replaying (or stops, with false).
    void SetReplaying(bool replaying);
    /// The values of the frame being replayed (must outlive the frame).
    void SetFrame(const Entries* entries);
    /// Values of the frame not taken so far, as "name" each (a replay that parts from its
    /// record leaves some behind).
    std::vector<std::string> Untaken() const;

private:
    Sink sink_;
    bool replaying_ = false;
    const Entries* frame_ = nullptr;
    std::vector<bool> taken_;
};

}  // namespace engine
