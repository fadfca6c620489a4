/*
 * Counts a stage's time down in Update, writes what is left to a label and calls the `timeUp` hook
 * once it has run out. `time` is the value that counts; `min` and `sec` are derived from it on
 * each counted frame. A countdown needs `time` set and the canvas shown.
 */
#include "ui/Timer.h"

#include <cstdio>

#include "core/KeepFirst.h"
#include "core/PlayerLanguage.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/content/ContentReader.h"

namespace ui {

Timer::Hooks& Timer::hooks() { return engine::Engine::Current().Service<Hooks>(); }

std::string Timer::Text(std::int32_t min, std::int32_t sec, bool korean) {
    char digits[2][16];
    std::snprintf(digits[0], sizeof digits[0], "%02d", static_cast<int>(min));
    std::snprintf(digits[1], sizeof digits[1], "%02d", static_cast<int>(sec));
    if (korean) return std::string("남은시간") + digits[0] + "분" + digits[1] + "초";
    return std::string("TimeLeft") + digits[0] + "min" + digits[1] + "sec";
}

void Timer::Load(const engine::ContentReader& r) {
    r.GetLink("canvas", canvas);
    r.GetLink("label", label_);
}

void Timer::Awake() {
    if (!core::KeepFirst(*this)) return;
    if (engine::GameObject* c = canvas.Get()) c->SetActive(false);
}

bool Timer::shown() const {
    // A hidden parent also counts as hidden, and so stops the countdown.
    const engine::GameObject* c = canvas.Get();
    return c && c->activeInHierarchy();
}

void Timer::Show(bool shown) {
    if (engine::GameObject* c = canvas.Get()) c->SetActive(shown);
}

std::string Timer::Text() const { return Text(min, sec, core::PlayerLanguage::IsKorean()); }

void Timer::Update() {
    if (!shown()) return;
    const Hooks& h = hooks();
    // While the character is dead, both the time and the label stand still.
    if (h.alive && !h.alive()) return;
    if (time > 0.0f) {
        time -= engine::Time::deltaTime();
        // The casts cut off fractions: 65.9 gives 1 and 5. A frame ending at -0.01 gives 0 and 0,
        // and the time-up branch runs on the next counted update.
        min = static_cast<std::int32_t>(time / 60.0f);
        sec = static_cast<std::int32_t>(time) % 60;
    } else {
        // The way back puts the timer away; hiding it here too keeps a missing way back
        // from being asked again every frame.
        if (h.timeUp) h.timeUp();
        Show(false);
    }
    if (engine::ui::Text* t = label_.Get()) t->text = Text();
}

}  // namespace ui
