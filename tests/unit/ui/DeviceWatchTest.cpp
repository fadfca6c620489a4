// The display settings: read whole or field by field with defaults, and game time stops
// while the window is in the background unless the player asked it not to.
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/TimeStops.h"
#include "engine/input/Input.h"
#include "persistence/Settings.h"
#include "ui/DeviceWatch.h"

// Covers how display settings are parsed and how DeviceWatch applies them. FromJson replaces a bad
// field with its default and keeps the good ones. In a running engine, losing focus places a stop
// that holds the time scale at zero until focus returns, unless pauseWhenUnfocused is off.
TEST(DisplaySettings, EachFieldIsCheckedOnItsOwn) {
    const ui::DisplaySettings defaults;
    EXPECT_EQ(ui::DisplaySettings::FromJson(nullptr), defaults);
    EXPECT_EQ(ui::DisplaySettings::FromJson("fullscreen"), defaults);
    const ui::DisplaySettings read = ui::DisplaySettings::FromJson(nlohmann::json::parse(R"({
        "fullscreen": "yes", "vsync": false, "frameRateCap": 75, "pauseWhenUnfocused": false,
        "window": {"width": 1920, "height": 1080, "x": 40, "y": "top", "maximized": true}})"));
    EXPECT_FALSE(read.fullscreen) << "not a true or false";
    EXPECT_FALSE(read.vsync);
    EXPECT_EQ(read.frameRateCap, 60) << "75 is not one of the caps offered";
    EXPECT_FALSE(read.pauseWhenUnfocused);
    EXPECT_EQ(read.window.width, 1920);
    EXPECT_FALSE(read.window.x.has_value()) << "a place needs both corners' numbers";
    EXPECT_TRUE(read.window.maximized);
    ui::DisplaySettings placed = read;
    // A negative x must survive the round trip, as must a cap of 0, which is accepted where 75 was
    // not.
    placed.window.x = -1200;
    placed.window.y = 30;
    placed.frameRateCap = 0;
    EXPECT_EQ(ui::DisplaySettings::FromJson(placed.ToJson()), placed) << "what is written reads back";
}

TEST(DeviceWatch, GameTimeStopsWhileTheWindowIsInTheBackground) {
    engine::Engine e{engine::EngineOptions{}};
    persistence::Settings::Install(e, persistence::Settings::Load({}));
    ui::DeviceWatch::Install(e, {});
    e.StepFor(1.0 / 60);
    e.input().InjectFocus(false);
    e.StepFor(1.0 / 60);
    e.StepFor(1.0 / 60);
    // Two frames have run without focus and the count is still 1, so the stop is placed once, not
    // once per frame.
    EXPECT_EQ(e.timeStops().Count(ui::DeviceWatch::kUnfocused), 1);
    EXPECT_EQ(e.clock().timeScale, 0.0);
    e.input().InjectFocus(true);
    e.StepFor(1.0 / 60);
    e.StepFor(1.0 / 60);
    EXPECT_FALSE(e.timeStops().stopped());

    // Edits a copy of the current settings, so Set changes only this one field. Set also has to
    // reach the "display" section of the installed Settings, which the last check reads.
    ui::DisplaySettings settings = ui::DeviceWatch::Current().settings();
    settings.pauseWhenUnfocused = false;
    ui::DeviceWatch::Current().Set(settings);
    e.input().InjectFocus(false);
    e.StepFor(1.0 / 60);
    e.StepFor(1.0 / 60);
    EXPECT_FALSE(e.timeStops().stopped()) << "the player keeps it running";
    EXPECT_EQ(persistence::Settings::Current().Section("display")["pauseWhenUnfocused"], false);
}
