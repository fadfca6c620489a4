/*
 * Checks how AssetRegistry turns a name into a picture or a sound: a file under its root folder
 * first, then a registered generator, and last a placeholder with a warning. Each test has its own
 * temporary folder and a log sink that gathers the lines other than Info, so it can write files,
 * build a registry on the folder, and compare both the pixels and the number of warnings. Files
 * are written before the registry is built. Some tests hold references from GetImage across later
 * calls, which relies on cached entries staying where they are.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/assets/AssetRegistry.h"

namespace fs = std::filesystem;
using engine::AssetRegistry;
using engine::Image;
using engine::Sound;

namespace {

// A fresh asset folder per test, removed afterwards.
class AssetDir : public ::testing::Test {
protected:
    fs::path dir;
    // Non-Info log lines in order of arrival. The sink copies each one into a string, since the
    // view it receives need not outlive the call.
    std::vector<std::string> warnings;

    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // Test name plus process id keep parallel runs apart; remove_all then clears what an
        // interrupted run with the same id may have left.
        dir = fs::temp_directory_path() /
              ("quorvale_assets_" + std::string(info->name()) + "_" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        engine::Log::SetSink([this](engine::LogLevel level, std::string_view line) {
            if (level != engine::LogLevel::Info) warnings.emplace_back(line);
        });
    }
    void TearDown() override {
        // The sink captures this, so it has to be replaced before the fixture is destroyed.
        engine::Log::SetSink({});
        fs::remove_all(dir);
    }

    // Counts lines, not occurrences: a line adds at most 1. The quotes make the match exact, so a
    // search for ".." does not count a line about '../secret'.
    int WarningsAbout(const std::string& name) const {
        int n = 0;
        for (const auto& w : warnings) n += w.find("'" + name + "'") != std::string::npos;
        return n;
    }
};

Image Solid(std::uint32_t argb, int w = 2, int h = 2) {
    Image image;
    image.width = w;
    image.height = h;
    // Widening w first keeps the product out of int arithmetic.
    image.pixels.assign(static_cast<std::size_t>(w) * h, argb);
    return image;
}

// Captures argb by copy, because the returned function runs after Gives has returned. It ignores
// the name, so the colour alone tells which registration answered.
AssetRegistry::ImageGenerator Gives(std::uint32_t argb) {
    return [argb](const std::string&) { return Solid(argb); };
}

// Writes a PNG through SDL from known pixels: four corners of distinct colours and alpha.
void WritePng(const fs::path& file, int w, int h, const std::map<std::pair<int, int>, std::uint32_t>& pixels) {
    // With ARGB8888 a 32-bit word reads 0xAARRGGBB, so values from the map can be stored as they
    // are.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(surface, nullptr);
    auto* base = static_cast<std::uint8_t*>(surface->pixels);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            auto it = pixels.find({x, y});
            // pitch is in bytes and may exceed w * 4, so the row is found on the byte pointer
            // before the cast. Pixels absent from the map become opaque grey.
            reinterpret_cast<std::uint32_t*>(base + y * surface->pitch)[x] =
                it == pixels.end() ? 0xFF808080u : it->second;
        }
    fs::create_directories(file.parent_path());
    ASSERT_EQ(IMG_SavePNG(surface, file.c_str()), 0) << IMG_GetError();
    SDL_FreeSurface(surface);
}

}  // namespace

TEST_F(AssetDir, LookupOrderFileThenExactThenLongestPrefix) {
    WritePng(dir / "Item/Weapon/Weapon_01.png", 3, 3, {{{0, 0}, 0xFF112233u}});
    AssetRegistry assets(dir);
    // The patterns overlap: Weapon_01 fits three of them besides having a file, and Weapon_03 fits
    // both prefixes. The last byte of the colour shows which one served.
    assets.RegisterImage("Item/*", Gives(0xFF000001u));
    assets.RegisterImage("Item/Weapon/*", Gives(0xFF000002u));
    assets.RegisterImage("Item/Weapon/Weapon_02", Gives(0xFF000003u));
    assets.RegisterImage("Item/Weapon/Weapon_01", Gives(0xFF000004u));

    struct Case {
        const char* name;
        std::uint32_t first;
    };
    const Case cases[] = {
        {"Item/Weapon/Weapon_01", 0xFF112233u},  // the file beats an exact generator
        {"Item/Weapon/Weapon_02", 0xFF000003u},  // exact beats every prefix
        {"Item/Weapon/Weapon_03", 0xFF000002u},  // the longest prefix wins
        {"Item/Potion/Potion_01", 0xFF000001u},  // a shorter prefix still serves
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(assets.HasImage(c.name)) << c.name;
        EXPECT_EQ(assets.GetImage(c.name).pixels.at(0), c.first) << c.name;
    }
    EXPECT_FALSE(assets.HasImage("Monster/Slime"));
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // vector.
    EXPECT_TRUE(warnings.empty()) << warnings.front();
}

TEST_F(AssetDir, UnknownNameGetsPlaceholderLoggedOncePerName) {
    AssetRegistry assets(dir);
    // This reference stays bound while two more lookups run. Comparing addresses proves a cache
    // hit, which equal pixels would not.
    const Image& a = assets.GetImage("Monster/Slime");
    const Image& again = assets.GetImage("Monster/Slime");
    assets.GetImage("Monster/Bat");
    EXPECT_EQ(&a, &again) << "cached: the same picture every time";
    EXPECT_EQ(WarningsAbout("Monster/Slime"), 1);
    EXPECT_EQ(WarningsAbout("Monster/Bat"), 1);

    ASSERT_EQ(a.width, 32);
    ASSERT_EQ(a.height, 32);
    // The three samples fit squares 8 pixels wide: one square to the right changes the colour, and
    // one further down changes it back.
    EXPECT_EQ(a.At(0, 0), 0xFFFF00FFu);  // magenta square
    EXPECT_EQ(a.At(8, 0), 0xFF000000u);  // black square beside it
    EXPECT_EQ(a.At(8, 8), 0xFFFF00FFu);

    const Sound& silence = assets.GetSound("Sound/Nothing");
    assets.GetSound("Sound/Nothing");
    EXPECT_TRUE(silence.empty());
    EXPECT_EQ(WarningsAbout("Sound/Nothing"), 1);
}

TEST_F(AssetDir, NamesThatLeaveTheFolderAreRefused) {
    // A real picture beside the asset folder, where "../secret" would reach.
    WritePng(dir / "secret.png", 2, 2, {});
    fs::create_directories(dir / "inner");
    AssetRegistry assets(dir / "inner");
    // A catch-all pattern, so a refused name that still reached the generators would come back as
    // a 2x2 green picture instead of the 32-pixel placeholder.
    assets.RegisterImage("*", Gives(0xFF00FF00u));

    // The registry's root is dir/inner, so "a/../../secret" steps into a, back to inner, then up
    // to dir, where secret.png lies.
    const std::string refused[] = {"../secret", "/etc/passwd", "a/../../secret", "..", "./x", "a\\..\\b", ""};
    for (const std::string& name : refused) {
        EXPECT_FALSE(AssetRegistry::IsSafeName(name)) << name;
        EXPECT_FALSE(assets.HasImage(name)) << name;
        const Image& image = assets.GetImage(name);
        EXPECT_EQ(image.width, 32) << name << " gets the placeholder, not the file or a generator";
        EXPECT_EQ(image.At(0, 0), 0xFFFF00FFu) << name;
        EXPECT_EQ(WarningsAbout(name), 1) << name;
    }
    // Dots within a longer path part are accepted: "a..b" and ".hidden" are ordinary names, unlike
    // a part that is just "." or "..".
    for (const char* fine : {"a..b/c", "Item/Weapon/Weapon_01", "x/.hidden"})
        EXPECT_TRUE(AssetRegistry::IsSafeName(fine)) << fine;
}

TEST_F(AssetDir, PngFileLoadsWithItsPixels) {
    // Width and height differ, so swapped axes would show. The blue corner has alpha 0x80 but must
    // keep its full 0xFF, which premultiplied colour would not.
    const std::map<std::pair<int, int>, std::uint32_t> corners = {
        {{0, 0}, 0xFFFF0000u}, {{4, 0}, 0xFF00FF00u}, {{0, 2}, 0x800000FFu}, {{4, 2}, 0x00000000u}};
    WritePng(dir / "Ui/Frame.png", 5, 3, corners);
    AssetRegistry assets(dir);
    const Image& image = assets.GetImage("Ui/Frame");
    ASSERT_EQ(image.width, 5);
    ASSERT_EQ(image.height, 3);
    for (const auto& [at, argb] : corners)
        EXPECT_EQ(image.At(at.first, at.second), argb) << at.first << "," << at.second;
    EXPECT_EQ(image.At(2, 1), 0xFF808080u);
}

TEST_F(AssetDir, BrokenFileIsReportedAndTheGeneratorServes) {
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // lookup.
    std::ofstream(dir / "Broken.png") << "not a picture";
    AssetRegistry assets(dir);
    assets.RegisterImage("Broken", Gives(0xFF0000AAu));
    EXPECT_EQ(assets.GetImage("Broken").pixels.at(0), 0xFF0000AAu);
    EXPECT_EQ(warnings.size(), 1u);
}

TEST_F(AssetDir, WavFileLoadsAsSixteenBitPcm) {
    // A hand-written 8-bit mono WAV of four samples at 8000 Hz.
    const unsigned char wav[] = {'R', 'I', 'F', 'F', 40,  0,   0,   0,   'W',  'A',  'V', 'E', 'f',  'm',  't', ' ',
                                 16,  0,   0,   0,   1,   0,   1,   0,   0x40, 0x1F, 0,   0,   0x40, 0x1F, 0,   0,
                                 1,   0,   8,   0,   'd', 'a', 't', 'a', 4,    0,    0,   0,   128,  255,  128, 0};
    fs::create_directories(dir / "Sound");
    std::ofstream(dir / "Sound/Click.wav", std::ios::binary).write(reinterpret_cast<const char*>(wav), sizeof wav);
    std::ofstream(dir / "Sound/Theme.ogg") << "ogg";
    AssetRegistry assets(dir);
    const Sound& click = assets.GetSound("Sound/Click");
    EXPECT_EQ(click.sampleRate, 8000);
    EXPECT_EQ(click.channels, 1);
    ASSERT_EQ(click.samples.size(), 4u);
    // Eight-bit WAV samples are unsigned, with 128 as silence. Scaled by 256, 255 becomes (255 -
    // 128) * 256 = 32512 and 0 becomes -32768, both beyond the bounds checked here.
    EXPECT_EQ(click.samples[0], 0);
    EXPECT_GT(click.samples[1], 32000);
    EXPECT_LT(click.samples[3], -32000);
    EXPECT_FLOAT_EQ(click.Length(), 4.0f / 8000.0f);

    EXPECT_TRUE(assets.GetSound("Sound/Theme").empty()) << "ogg files are not read";
    EXPECT_EQ(WarningsAbout("Sound/Theme"), 1);
    EXPECT_EQ(warnings.size(), 2u) << "one line for the skipped .ogg, one for the missing sound";
}

TEST_F(AssetDir, LaterRegistrationRemakesCachedEntriesInPlace) {
    AssetRegistry assets(dir);
    assets.RegisterImage("Icon/*", Gives(0xFF000001u));
    const Image& icon = assets.GetImage("Icon/Sword");
    const Image& lost = assets.GetImage("Icon2/Shield");
    const auto before = assets.generation();

    assets.RegisterImage("Icon/Sword", Gives(0xFF000002u));
    EXPECT_EQ(icon.pixels.at(0), 0xFF000002u) << "the same reference now shows the better match";
    EXPECT_GT(assets.generation(), before);

    assets.RegisterImage("Icon2/*", Gives(0xFF000003u));
    EXPECT_EQ(lost.pixels.at(0), 0xFF000003u) << "a placeholder is replaced once a generator exists";

    const auto settled = assets.generation();
    assets.RegisterImage("Other/*", Gives(0xFF000004u));
    EXPECT_EQ(assets.generation(), settled) << "nothing cached changed";
    EXPECT_EQ(icon.pixels.at(0), 0xFF000002u);
}

TEST_F(AssetDir, FailingGeneratorsFallBackToThePlaceholder) {
    AssetRegistry assets(dir);
    // A picture without pixels counts as a failure just as an exception does: both end in the
    // placeholder and one warning.
    assets.RegisterImage("Empty", [](const std::string&) { return Image{}; });
    // The explicit return type is needed, since a body that only throws would be deduced as void
    // and not convert to a generator.
    assets.RegisterImage("Throws", [](const std::string&) -> Image { throw std::runtime_error("boom"); });
    EXPECT_EQ(assets.GetImage("Empty").width, 32);
    EXPECT_EQ(assets.GetImage("Throws").width, 32);
    EXPECT_EQ(WarningsAbout("Empty"), 1);
    EXPECT_EQ(WarningsAbout("Throws"), 1);
}
