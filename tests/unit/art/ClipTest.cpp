// The generated clips, checked by numbers since nobody can listen here: levels under
// clipping, no DC offset, silent edges, no clicks, loops of 8 to 16 s, and every clip of a
// family measurably different from the others; and the score files the music is read from.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>

#include "art/sound/CombatSounds.h"
#include "art/sound/EffectSounds.h"
#include "art/sound/ScoreFile.h"
#include "art/sound/SoundAssets.h"
#include "art/sound/ThemeMusic.h"
#include "engine/Engine.h"
#include "engine/assets/AssetRegistry.h"
#include "engine/content/ContentReader.h"

namespace {

using art::SoundAssets;

// Levels are fractions of full scale, crossings and onsets are counts per second, and bright and
// low are ratios.
struct Features {
    float seconds = 0, peak = 0, mean = 0, rms = 0, crossings = 0, bright = 0, biggestStep = 0;
    float first = 0, last = 0, tailRms = 0;
    /// Share of the level below about 200 Hz, and note onsets per second (rises of the
    /// 20 ms loudness by half or more).
    float low = 0, onsets = 0;
};

// Takes several passes over the samples, treating them as one channel at 44100 Hz. The clip must
// hold at least one sample: the count and the length are divisors, and front() and back() are
// read.
Features Measure(const engine::Sound& s) {
    Features f;
    const auto& v = s.samples;
    const std::size_t n = v.size();
    f.seconds = s.Length();
    double sum = 0, squares = 0, steps = 0, absSum = 0;
    long crossings = 0;
    for (std::size_t i = 0; i < n; ++i) {
        // Maps 16-bit samples to -1 up to just under 1, so 16384 becomes 0.5.
        const float x = v[i] / 32768.0f;
        f.peak = std::max(f.peak, std::fabs(x));
        sum += x;
        squares += x * x;
        absSum += std::fabs(x);
        if (i > 0) {
            const float step = std::fabs(x - v[i - 1] / 32768.0f);
            steps += step;
            f.biggestStep = std::max(f.biggestStep, step);
            // Zero counts as positive: -1 to 0 is a crossing, 0 to 5 is not.
            if ((v[i] >= 0) != (v[i - 1] >= 0)) ++crossings;
        }
    }
    f.mean = static_cast<float>(sum / n);
    f.rms = static_cast<float>(std::sqrt(squares / n));
    // A pure tone crosses twice in each cycle, so 440 Hz measures about 880.
    f.crossings = static_cast<float>(crossings) / f.seconds;
    // Runs from near 0 for slow waves to 2 at most, when the sign flips at every sample; the floor
    // avoids dividing by zero on silence.
    f.bright = static_cast<float>(steps / std::max(absSum, 1e-9));  // how much of the level is in fast change
    f.first = v.front() / 32768.0f;
    f.last = v.back() / 32768.0f;
    // A clip shorter than this is measured whole, which keeps n - tail from wrapping below zero.
    const std::size_t tail = std::min<std::size_t>(n, 441);  // the last 10 ms
    double tailSquares = 0;
    for (std::size_t i = n - tail; i < n; ++i) tailSquares += std::pow(v[i] / 32768.0, 2);
    f.tailRms = static_cast<float>(std::sqrt(tailSquares / tail));
    double lowSquares = 0, smooth = 0;
    // The coefficient of a one-pole low-pass at 200 Hz, about 0.028: each sample moves `smooth`
    // 2.8% of the way to the input. What passes is mostly the low part of the sound.
    const double a = 1.0 - std::exp(-2.0 * 3.14159265 * 200.0 / 44100.0);
    for (std::size_t i = 0; i < n; ++i) {
        smooth += a * (v[i] / 32768.0 - smooth);
        lowSquares += smooth * smooth;
    }
    f.low = static_cast<float>(lowSquares / std::max(squares, 1e-12));
    // 882 samples are 20 ms at 44100 Hz. An incomplete last window is left out.
    const std::size_t window = 882;
    double previous = 0;
    int onsets = 0;
    for (std::size_t at = 0; at + window <= n; at += window) {
        double level = 0;
        for (std::size_t i = at; i < at + window; ++i) level += std::pow(v[i] / 32768.0, 2);
        level = std::sqrt(level / window);
        // The floor of 0.02 keeps small rises in near silence from counting. After a window at
        // 0.10, one at 0.16 is an onset and one at 0.14 is not. As `previous` starts at 0, a clip
        // that opens above the floor counts one at once.
        if (level > 0.02 && level > 1.5 * previous) ++onsets;
        previous = level;
    }
    f.onsets = static_cast<float>(onsets) / f.seconds;
    return f;
}

// Largest relative difference over the features that describe how a clip sounds.
float Difference(const Features& a, const Features& b) {
    // For values of zero or more this gives 0 to 1: 2 s against 1 s is 0.5. The tiny floor makes
    // two zeros equal instead of dividing by zero.
    auto rel = [](float x, float y) { return std::fabs(x - y) / std::max({std::fabs(x), std::fabs(y), 1e-6f}); };
    // Taking the largest means one clearly different feature is enough to tell two clips apart.
    // Peak, mean and the edge values are left out, as they check for defects.
    return std::max({rel(a.seconds, b.seconds), rel(a.rms, b.rms), rel(a.crossings, b.crossings),
                     rel(a.bright, b.bright), rel(a.low, b.low), rel(a.onsets, b.onsets)});
}

// Each test gets its own engine with the sound assets registered in it, so Get can look clips up
// by name.
class ClipTest : public ::testing::Test {
protected:
    engine::Engine engine{engine::EngineOptions{}};

    void SetUp() override { art::RegisterSoundAssets(engine.assets()); }
    const engine::Sound& Get(const std::string& name) { return engine.assets().GetSound(name); }

    std::vector<std::string> Family(const std::string& prefix) {
        std::vector<std::string> out;
        // rfind with position 0 can match only at the start, so this is a prefix test.
        for (const std::string& name : art::SoundAssets::AllNames())
            if (name.rfind(prefix, 0) == 0) out.push_back(name);
        return out;
    }
    // Measures each clip once, then compares each pair once; ten names make 45 pairs. A relative
    // difference of 0.12 or less fails, as with 1.00 s against 0.90 s when the other features
    // agree. The names must not repeat, since a clip compared with itself gives 0.
    void ExpectDistinct(const std::vector<std::string>& names) {
        std::map<std::string, Features> features;
        for (const auto& name : names) features[name] = Measure(Get(name));
        for (std::size_t i = 0; i < names.size(); ++i)
            for (std::size_t j = i + 1; j < names.size(); ++j)
                EXPECT_GT(Difference(features[names[i]], features[names[j]]), 0.12f)
                    << names[i] << " and " << names[j] << " measure nearly alike";
    }
};

TEST_F(ClipTest, EveryClipIsCleanAndUnderFullScale) {
    const auto names = art::SoundAssets::AllNames();
    // The sum is 56. Adding or removing a clip means changing it here; a mismatch still lets the
    // clips below be checked.
    EXPECT_EQ(names.size(), 1u + 10u + 15u + 10u + 10u + 10u);
    for (const std::string& name : names) {
        ASSERT_TRUE(engine.assets().HasSound(name)) << name;
        const engine::Sound& s = Get(name);
        // This has to stop the test, because Measure cannot take an empty clip.
        ASSERT_FALSE(s.empty()) << name;
        EXPECT_EQ(s.channels, 1) << name;
        EXPECT_EQ(s.sampleRate, 44100) << name;
        const Features f = Measure(s);
        EXPECT_LE(f.peak, 0.9f) << name << " comes close to clipping";
        EXPECT_GE(f.peak, 0.5f) << name << " is too quiet";
        EXPECT_LT(std::fabs(f.mean), 0.002f) << name << " carries a DC offset";
        EXPECT_LT(std::fabs(f.first), 0.01f) << name << " starts with a click";
        EXPECT_LT(std::fabs(f.last), 0.01f) << name << " ends with a click";
        // 0.35 is a jump of about 11469 sample units between neighbours.
        EXPECT_LT(f.biggestStep, 0.35f) << name << " jumps within the clip (a click)";
    }
}

TEST_F(ClipTest, MusicLoopsLastEightToSixteenSecondsAndEffectsAreShortAndRingOut) {
    for (const std::string& name : art::SoundAssets::AllNames()) {
        const Features f = Measure(Get(name));
        // The title has its own check because the prefix is not relied on to cover it.
        const bool music = name == art::SoundAssets::Title() || name.rfind("Sound/Thema_", 0) == 0;
        if (music) {
            EXPECT_GE(f.seconds, 8.0f) << name;
            EXPECT_LE(f.seconds, 16.0f) << name;
        } else {
            EXPECT_LE(f.seconds, 2.0f) << name;
            // Only effects must fade out; a loop may still be sounding where it starts over.
            EXPECT_LT(f.tailRms, 0.01f) << name << " is cut off while still sounding";
        }
    }
}

TEST_F(ClipTest, ClipsOfAFamilySoundDifferent) {
    std::vector<std::string> music = Family("Sound/Thema_");
    // The title joins the themes so that it is compared with each of them too.
    music.push_back(art::SoundAssets::Title());
    ExpectDistinct(music);
    std::vector<std::string> effects;
    // Effects are gathered from the list of field names, not by a shared prefix.
    for (std::string_view field : art::EffectSounds::kNames) effects.push_back(art::SoundAssets::Effect(field));
    ExpectDistinct(effects);
    ExpectDistinct(Family("Sound/SkillDamage_"));
    ExpectDistinct(Family("Sound/Monster_Die_"));
    ExpectDistinct(Family("Sound/SkillCast_"));
}

TEST_F(ClipTest, AllClipsTogetherStayWellInsideTheMemoryBudget) {
    std::size_t bytes = 0;
    for (const std::string& name : art::SoundAssets::AllNames())
        bytes += Get(name).samples.size() * sizeof(std::int16_t);
    // The limit is 20971520 bytes. At 88200 bytes a second for 16-bit mono, that is room for about
    // 237 seconds of sound.
    EXPECT_LT(bytes, 20u << 20) << "all clips rendered take " << bytes << " bytes";
}

TEST_F(ClipTest, RenderingIsTheSameEveryTime) {
    // Compares two renderings sample for sample, with no tolerance, so any randomness must come
    // from a fixed seed.
    EXPECT_EQ(art::ThemeMusic::Region(4).samples, art::ThemeMusic::Region(4).samples);
    EXPECT_EQ(art::CombatSounds::SkillDamage(3).samples, art::CombatSounds::SkillDamage(3).samples);
    // Numbers outside the range and unknown names must give an empty sound, not an error or a
    // neighbouring clip.
    EXPECT_TRUE(art::ThemeMusic::Region(0).empty());
    EXPECT_TRUE(art::CombatSounds::MonsterDie(11).empty());
    EXPECT_TRUE(art::EffectSounds::Render("nothing").empty());
}

}  // namespace

TEST(ScoreFiles, EveryThemeReadsWithoutAProblem) {
    engine::Engine engine{engine::EngineOptions{}};
    std::vector<std::string> files{art::ThemeMusic::TitleFile()};
    // Regions count from 1 and include kRegions itself.
    for (int r = 1; r <= art::ThemeMusic::kRegions; ++r) files.push_back(art::ThemeMusic::RegionFile(r));
    for (const std::string& file : files) {
        engine::ContentErrors errors;
        EXPECT_FALSE(art::ScoreFile::Render(file, errors).empty()) << file;
        // The message is built only when the check fails, so front() is not called on an empty
        // list.
        EXPECT_TRUE(errors.empty()) << errors.lines().front();
    }
}

TEST(ScoreFiles, AMistakeIsNamedWithItsFileAndPathAndTheRestStillPlays) {
    const std::filesystem::path file = std::filesystem::temp_directory_path() / "quorvale-score-test.json";
    // The stream is a temporary that ends with this statement, which writes out and closes the
    // file before Render reads it.
    std::ofstream(file) << R"({ "tempo": 120, "bars": 2, "chords": "C G",
        "parts": [ { "part": "line", "pattern": "C5:2 E5:2 G5:4", "instrument": "Flute", "volume": 0.4 },
                   { "part": "line", "pattern": "C4:8", "instrument": "Kazoo" },
                   { "part": "drone", "instrument": { "wave": "saw", "sweeep": 3 } } ] })";
    engine::ContentErrors errors;
    const engine::Sound sound = art::ScoreFile::Render(file.string(), errors);
    // The sound and the errors are in memory by now, so the file can go before the checks,
    // whatever their outcome.
    std::filesystem::remove(file);
    EXPECT_FALSE(sound.empty()) << "the good part still sounds";
    std::string all;
    // Joining the lines lets the checks below pass whatever the order of the messages, and shows
    // them all on a failure.
    for (const std::string& line : errors.lines()) all += line + "\n";
    // Parts are numbered from 0, so this path is the second part, the one with the unknown
    // instrument.
    EXPECT_NE(all.find("/parts/1"), std::string::npos) << all;
    EXPECT_NE(all.find("Kazoo"), std::string::npos) << all;
    EXPECT_NE(all.find("drone"), std::string::npos) << all;
    EXPECT_NE(all.find("sweeep"), std::string::npos) << all;
    EXPECT_NE(all.find("quorvale-score-test.json"), std::string::npos) << all;
}
