#pragma once
// The countdown of the timed stages: the golden temple's 90, 70 or 60 seconds and a boss
// fight's 180. It counts only while its canvas is shown and the character lives; when it
// runs out it sends the player back from the stage. The timer sits with the stage panels on
// the object that outlives every change of map, so a time written as the journey starts is
// still there when the stage has faded in.
#include <cstdint>
#include <functional>
#include <string>

#include "core/Singleton.h"
#include "engine/Component.h"
#include "engine/content/Link.h"
#include "engine/ui/Text.h"

namespace ui {

class Timer : public engine::ComponentOf<Timer>, public core::Singleton<Timer> {
public:
    /// Seconds of a boss fight.
    static constexpr float kBossSeconds = 180.0f;

    /// What the timer needs from the folders above it, installed when the game is set up:
    /// whether the character lives (unset: alive) and the way back from the stage.
    struct Hooks {
        std::function<bool()> alive;
        std::function<void()> timeUp;
    };
    /// The running engine's hooks.
    static Hooks& hooks();

    /// The label for `min` minutes and `sec` seconds, each in two digits:
    /// "남은시간01분05초" / "TimeLeft01min05sec".
    static std::string Text(std::int32_t min, std::int32_t sec, bool korean);

    /// JSON links: "canvas" (the part shown and hidden, "stageTimer"), "label" (its text,
    /// "stageTimer/Text").
    void Load(const engine::ContentReader& reader) override;
    /// Starts hidden and keeps its object across scene loads.
    void Awake() override;
    /// The countdown, while shown and the character lives.
    void Update() override;

    /// Shows or hides the timer's canvas. A hidden timer stands still.
    void Show(bool shown);
    /// True while the canvas is shown.
    bool shown() const;
    /// The label's text now.
    std::string Text() const;

    /// Seconds left.
    float time = 0.0f;
    /// Whole minutes and the seconds past them of `time`, for the label.
    std::int32_t min = 0;
    std::int32_t sec = 0;

    /// The shown part.
    engine::Link<> canvas{"stageTimer"};

private:
    engine::Link<engine::ui::Text> label_{"stageTimer/Text"};
};

}  // namespace ui
