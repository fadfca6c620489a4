#pragma once
// Values the status labels and notices show but later subsystems own: the character's
// derived attack and defense, the weekday events, the trusted time and the clock's state,
// and the entry level of a hunting ground. Each owner installs its reader once when the game
// is set up (`StatusSources::Current().attack = [] { ... };`); a reader that is not
// installed reads as 0 or "". Kept as a service of the running engine, so every test
// engine starts with none.
#include <cstdint>
#include <functional>
#include <string>

#include "core/DateTime.h"

namespace ui {

/// The weekday events whose buff icons the status bar shows.
enum class WeekdayEvent { Enchant, Gold, Exp, Drop };

/// What the status line shows of the network clock.
struct ClockStatus {
    /// The time has been read (the calendar rules act on it).
    bool verified = false;
    /// Failed reads since the last success.
    int failures = 0;
    /// The last time read (UTC).
    core::DateTime time;
};

/// Readers of values owned elsewhere, with safe defaults.
struct StatusSources {
    /// The character's current attack (derived every frame).
    std::function<std::int64_t()> attack;
    /// The character's current defense.
    std::function<std::int64_t()> defense;
    /// The weekday event flag of a kind: 1 while that event runs today (its cover hides).
    std::function<int(WeekdayEvent)> weekdayEvent;
    /// The trusted server time in the default date-time text form.
    std::function<std::string()> serverTime;
    /// The network clock's state.
    std::function<ClockStatus()> clock;
    /// Today's weekday event in the player's language.
    std::function<std::string()> eventText;
    /// Entry level of the hunting ground with number `map`.
    std::function<int(int map)> entryLevel;

    /// The running engine's sources.
    static StatusSources& Current();

    std::int64_t Attack() const { return attack ? attack() : 0; }
    std::int64_t Defense() const { return defense ? defense() : 0; }
    int Event(WeekdayEvent kind) const { return weekdayEvent ? weekdayEvent(kind) : 0; }
    std::string ServerTime() const { return serverTime ? serverTime() : std::string(); }
    ClockStatus Clock() const { return clock ? clock() : ClockStatus{}; }
    std::string EventText() const { return eventText ? eventText() : std::string(); }
    int EntryLevel(int map) const { return entryLevel ? entryLevel(map) : 0; }
};

}  // namespace ui
