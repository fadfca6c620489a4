#pragma once
// The cover over the view-ad control while the advertisement cooldown runs: 10 minutes of
// trusted time from the last reward (the record's `adTime`). It counts down "mm:ss", filling
// the gaps between updates of the trusted time with a local counter of real seconds since
// the trusted time last moved, and goes away (clearing `adTime`) once the trusted time has
// passed the cooldown's end. While the remaining span is not positive it reads "Loading".
#include <cstdint>
#include <string>

#include "core/DateTime.h"
#include "core/Singleton.h"
#include "engine/Component.h"
#include "engine/content/Link.h"
#include "engine/ui/Text.h"

namespace ui {

class AdTime : public engine::ComponentOf<AdTime>, public core::Singleton<AdTime> {
public:
    /// Length of the cooldown, seconds.
    static constexpr std::int64_t kCooldownSeconds = 10 * 60;

    /// The cover and its countdown label.
    engine::Link<> panel;
    engine::Link<engine::ui::Text> text;
    /// The cooldown's start, parsed from the record.
    core::DateTime adTime;
    /// The remaining span and the one last seen, seconds; the local counter's restart marker.
    std::int64_t times = 0, temp = 0;
    bool sw = false;
    /// Seconds since the trusted time last moved (the local counter).
    int seconds = 0;
    /// Seconds left as shown; their minutes and seconds.
    double time = 0.0;
    int min = 0, sec = 0;

    /// JSON: links "panel", "text".
    void Load(const engine::ContentReader& reader) override;
    void Update() override;

private:
    void Restart();
    double restartedAt_ = 0.0;
};

}  // namespace ui
