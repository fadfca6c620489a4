#pragma once
// Values the status labels and notices show but later subsystems own: the character's
// derived attack and defense, the weekday events, the trusted time and the entry level
// of a hunting ground. Each owner installs its reader once when the game
// is set up (`StatusSources::Current().attack = [] { ... };`); a reader that is not
// installed reads as 0 or "". Kept as a service of the running engine, so every test
// engine starts with none.
#include <cstdint>
#include <functional>
#include <string>

namespace ui {

/// The weekday events whose buff icons the status bar shows.
enum class WeekdayEvent { Enchant, Gold, Exp, Drop };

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
    /// Entry level of the hunting ground with number `map`.
    std::function<int(int map)> entryLevel;

    /// The running engine's sources.
    static StatusSources& Current();

    std::int64_t Attack() const { return attack ? attack() : 0; }
    std::int64_t Defense() const { return defense ? defense() : 0; }
    int Event(WeekdayEvent kind) const { return weekdayEvent ? weekdayEvent(kind) : 0; }
    std::string ServerTime() const { return serverTime ? serverTime() : std::string(); }
    int EntryLevel(int map) const { return entryLevel ? entryLevel(map) : 0; }
};

}  // namespace ui
