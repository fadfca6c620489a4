#pragma once
// The state-dump sections of the calendar and the reward boards, and the readers the
// status line takes from them: "daily" (the day check and the reward board), "events"
// (the weekday flags), "quests" (one entry per quest), "questBoard", "achievements" (one
// entry per achievement), "achievementBoard" and "tutorial".
namespace engine {
class StateDump;
}

namespace economy {

/// Adds the sections above to `dump`.
void AddRewardSections(engine::StateDump& dump);
/// Installs the status line's readers of the weekday events and the trusted clock into
/// the running engine's status sources (nothing without a running engine).
void InstallCalendarSources();

}  // namespace economy
