/*
 * Serves one frame's recorded values by channel name: SetFrame points at the entries and clears
 * the marks, Take marks each entry it hands out, and Untaken lists the unmarked ones.
 */
#include "engine/replay/ReplayChannels.h"

namespace engine {

void ReplayChannels::Note(std::string_view name, const nlohmann::json& value) const {
    if (sink_ && !replaying_) sink_(name, value);
}

std::optional<nlohmann::json> ReplayChannels::Take(std::string_view name) {
    if (!replaying_ || !frame_) return std::nullopt;
    for (std::size_t i = 0; i < frame_->size(); ++i) {
        // Other channels' entries stay unmarked: from a, b, a, two takes of a give the first and
        // third.
        if (taken_[i] || (*frame_)[i].first != name) continue;
        taken_[i] = true;
        return (*frame_)[i].second;
    }
    return std::nullopt;
}

void ReplayChannels::SetReplaying(bool replaying) {
    replaying_ = replaying;
    if (!replaying) SetFrame(nullptr);
}

void ReplayChannels::SetFrame(const Entries* entries) {
    frame_ = entries;
    taken_.assign(entries ? entries->size() : 0, false);
}

std::vector<std::string> ReplayChannels::Untaken() const {
    std::vector<std::string> out;
    for (std::size_t i = 0; frame_ && i < frame_->size(); ++i)
        if (!taken_[i]) out.push_back((*frame_)[i].first);
    return out;
}

}  // namespace engine
