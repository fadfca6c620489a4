#pragma once
// The calendar of the running game, driven by the trusted time of the network clock and
// never by the machine's clock. Once a character has been entered (`connect`), every
// frame: notices that a new calendar day has begun for that character and starts its
// daily state over (the day's reward claim, the boss raid and golden temple entries, the
// quests), and keeps the weekday event flags. It also holds the cloud save's waiting rule.
// One instance, on the object that survives scene changes; while the clock has not
// answered it does nothing and the game says so ("time not verified").
#include <optional>
#include <string>

#include "core/DateTime.h"
#include "core/Singleton.h"
#include "engine/Component.h"
#include "run/CalendarRules.h"

namespace run {

class DailyCheck : public engine::ComponentOf<DailyCheck>, public core::Singleton<DailyCheck> {
public:
    // Weekday event flags: 1 while the event runs today, else 0. Not stored.
    int enchantEvent = 0;
    int goldEvent = 0;
    int dropEvent = 0;
    int expEvent = 0;

    /// Set when a character has been entered; the daily check runs only while it is set.
    bool connect = false;
    /// Set once a cloud save has been granted; stays set for the rest of the run.
    bool cloudSave = false;
    /// Asks the ranking to load again (the ranking clears it).
    bool rankLoad = false;
    /// The stored `loginTime` and `cloudTime` read back (MinValue while none is stored).
    core::DateTime loginTime;
    core::DateTime cloudTime;
    /// Set once the ranking-cache test has fired in this run.
    bool sw = false;

    /// Runs Check and DayEvent with the trusted time while `connect` is set.
    void Update() override;

    /// The day change for the current character (see the class comment); commits what it
    /// changed.
    void Check(core::DateTime serverTime);
    /// Sets the four weekday flags from `serverTime` (all 0 for an untrusted time).
    void DayEvent(core::DateTime serverTime);
    /// The cloud save's waiting rule: sets `cloudSave` and moves the stored `cloudTime` to
    /// `serverTime` when a save is allowed now; commits the store.
    void CloudCheck(core::DateTime serverTime);

    /// True once a trusted time has started the current character's day in this run: the
    /// daily board, the quests' reset and the weekday events act from then on.
    bool dayStarted() const { return dayStarted_; }
    /// Day changes seen in this run.
    int dayChanges() const { return dayChanges_; }

    // --- readers for the rest of the game (0 / false / year 1 without a daily check) -----
    /// The trusted time now (the network clock's), MinValue without a clock.
    static core::DateTime Now();
    /// True while the network clock's time is trusted.
    static bool TimeVerified();
    /// The live daily check's weekday flags.
    static WeekdayEvents Events();
    /// True while the current character's day has been started by a trusted time.
    static bool DayStarted();
    /// Today's weekday event for the status line, in the player's language ("Monday: enchant
    /// chance +5%", "Tuesday: no event"), or that the time is not verified.
    static std::string EventText();

private:
    /// Starts the day over for the current character at `now` (the reset of a day change).
    void NewDay(core::DateTime now);

    bool dayStarted_ = false;
    int dayChanges_ = 0;
    bool rankCacheChecked_ = false;
    // The last stored day start read back, and its text.
    std::string readText_;
    std::optional<core::DateTime> readTime_;
};

}  // namespace run
