/*
 * Drives the cooldown cover and its label from the start time in the record. Each Update first
 * ends the cooldown if it is over, then works out the span left, corrects it by the real seconds
 * since that span last changed, and writes the label.
 */
#include "ui/AdTime.h"

#include <cstdio>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/content/ContentReader.h"
#include "persistence/Database.h"
#include "run/CalendarRules.h"
#include "run/DailyCheck.h"

namespace ui {

void AdTime::Load(const engine::ContentReader& r) {
    r.GetLink("panel", panel);
    r.GetLink("text", text);
}

void AdTime::Restart() {
    seconds = 0;
    restartedAt_ = engine::Engine::Current().clock().unscaledTime;
}

void AdTime::Update() {
    persistence::Database* db = persistence::Database::Instance();
    if (!db) return;
    const core::DateTime now = run::DailyCheck::Now();
    engine::GameObject* cover = panel.Get();
    if (!db->adTime.empty()) {
        const std::optional<core::DateTime> read = run::CalendarRules::ReadTimeText(db->adTime);
        // A stored time that does not read would hold the cover for ever: it counts as over.
        if (read) adTime = *read;
        // The cooldown ends only on a trusted clock and strictly after its length: started at
        // 12:00:00, it is still on at 12:10:00.
        if (!read || (run::CalendarRules::Trusted(now) && adTime.AddSeconds(kCooldownSeconds) < now)) {
            db->adTime.clear();
            db->DataSave("adTime", db->adTime);
            db->DataSaving();
            if (cover) cover->SetActive(false);
        } else if (cover) {
            cover->SetActive(true);
        }
    }
    times = adTime.AddSeconds(kCooldownSeconds).SecondsSince(now);
    // A changed span restarts the counter, and so does the first frame on which it stays the same;
    // after that the counter runs on.
    if (times == temp && sw) {
        sw = false;
        Restart();
    } else if (times != temp) {
        sw = true;
        temp = times;
        Restart();
    }
    seconds = static_cast<int>(engine::Engine::Current().clock().unscaledTime - restartedAt_);
    time = static_cast<double>(times - seconds);
    engine::ui::Text* label = text.Get();
    if (time <= 0) {
        if (label) label->text = "Loading";
        return;
    }
    // A span of 400 with 3 seconds counted leaves 397, shown as 06:37.
    min = static_cast<int>(time / 60);
    sec = static_cast<int>(static_cast<std::int64_t>(time) % 60);
    char shown[16];
    std::snprintf(shown, sizeof shown, "%02d:%02d", min, sec);
    if (label) label->text = shown;
}

}  // namespace ui
