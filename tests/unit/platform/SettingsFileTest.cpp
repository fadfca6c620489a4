// The settings file: read back as written, readable by a person, written whole or not at
// all; a file that cannot be used is kept aside byte for byte and the defaults are used.
#include <fstream>
#include <iterator>

#include "StoreTestSupport.h"
#include "platform/SettingsFile.h"

namespace store_test {
namespace {

using platform::SettingsFile;

// Binary mode keeps the bytes as they are on disk, so the comparisons below are exact. A file that
// cannot be opened reads as an empty string.
std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// An output stream does not create folders, so the parents are made first. The unnamed stream
// closes at the end of its statement, so the text is on file before a test calls Load.
void Write(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

// `rfind` with position 0 can match only at the start of the name, which makes it a prefix test.
std::vector<fs::path> Damaged(const fs::path& dir) {
    std::vector<fs::path> out;
    for (const auto& entry : fs::directory_iterator(dir))
        if (entry.path().filename().string().rfind("settings.damaged-", 0) == 0) out.push_back(entry.path());
    return out;
}

}  // namespace

TEST(SettingsFile, WhatIsWrittenReadsBackAndAPersonCanReadIt) {
    TempDir dir;
    const fs::path file = dir.data() / "settings.json";
    EXPECT_TRUE(SettingsFile::Load(file).document.empty()) << "no file: no settings, no problem";
    EXPECT_TRUE(SettingsFile::Load(file).problem.empty());
    // A braced list becomes a JSON object only if each element is a pair that starts with a
    // string, so `display` is an object and `timeServers` an array of two strings.
    const nlohmann::json document = {{"display", {{"fullscreen", true}, {"frameRateCap", 144}}},
                                     {"timeServers", {"local", "time.example.org"}}};
    ASSERT_FALSE(SettingsFile::Save(file, document).has_value());
    const SettingsFile::Loaded loaded = SettingsFile::Load(file);
    EXPECT_EQ(loaded.document, document);
    EXPECT_TRUE(loaded.problem.empty());
    const std::string text = ReadAll(file);
    // Pins the two-space indent and the sorted keys: `frameRateCap` comes first although
    // `fullscreen` was given first.
    EXPECT_NE(text.find("\n  \"display\": {\n    \"frameRateCap\": 144,"), std::string::npos) << text;
    EXPECT_FALSE(fs::exists(file.string() + ".tmp")) << "no temporary file is left behind";
}

// `name` becomes part of the test's name, so it must be unique and hold only letters and digits.
// `why` is a piece of the expected problem text, not all of it.
struct DamagedCase {
    const char* name;
    std::string text;
    const char* why;
};

class SettingsFileDamage : public ::testing::TestWithParam<DamagedCase> {};

TEST_P(SettingsFileDamage, IsKeptAsideWholeAndTheDefaultsAreUsed) {
    TempDir dir;
    const fs::path file = dir.data() / "settings.json";
    Write(file, GetParam().text);
    // Loaded only once: this call moves the file away, and a second would find no file and report
    // no problem.
    const SettingsFile::Loaded loaded = SettingsFile::Load(file);
    EXPECT_TRUE(loaded.document.is_object());
    EXPECT_TRUE(loaded.document.empty());
    EXPECT_NE(loaded.problem.find(GetParam().why), std::string::npos) << loaded.problem;
    EXPECT_FALSE(fs::exists(file)) << "the damaged file is not left where it would be read again";
    const std::vector<fs::path> kept = Damaged(dir.data());
    // Stops the test here on a mismatch, because the checks below index `kept[0]`.
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(loaded.keptAs, kept[0]);
    EXPECT_EQ(kept[0].extension(), ".json");
    EXPECT_EQ(ReadAll(kept[0]), GetParam().text) << "kept byte for byte";
    EXPECT_NE(loaded.problem.find(kept[0].filename().string()), std::string::npos);
}

// The explicit length 10 keeps the two trailing zero bytes of `Binary`; without it the string
// would end after 8. `TooLarge` is valid JSON of 307209 bytes, so only its size can get it
// refused.
INSTANTIATE_TEST_SUITE_P(
    Cases, SettingsFileDamage,
    ::testing::Values(DamagedCase{"CutOff", R"({ "display": { "fullscreen": tr)", "not readable JSON"},
                      DamagedCase{"NotAnObject", "[1, 2, 3]", "does not hold a JSON object"},
                      DamagedCase{"Binary", std::string("\x89PNG\r\n\x1a\n\0\0", 10), "not readable JSON"},
                      DamagedCase{"Empty", "", "not readable JSON"},
                      DamagedCase{"TooLarge", "{\"x\": \"" + std::string(300 * 1024, 'a') + "\"}", "larger than"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SettingsFile, TwoDamagedFilesInOneSecondAreBothKept) {
    TempDir dir;
    const fs::path file = dir.data() / "settings.json";
    Write(file, "{");
    // Called for its side effect: it moves the first file aside, so the next Write creates a new
    // one. The second kept name must differ or one copy would be lost.
    SettingsFile::Load(file);
    Write(file, "}");
    SettingsFile::Load(file);
    EXPECT_EQ(Damaged(dir.data()).size(), 2u);
}

}  // namespace store_test
