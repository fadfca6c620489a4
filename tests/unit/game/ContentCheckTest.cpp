// The content check: the game's own content has no problem, and a link, a kind or a name
// that names nothing is reported with its file and JSON path.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "flow/ContentCheck.h"

namespace {

const std::filesystem::path kFixture =
    std::filesystem::path(QUORVALE_SOURCE_DIR) / "tests/fixtures/content/inventory_panel.json";

std::string Read(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

struct Case {
    const char* name;
    std::vector<std::pair<std::string, std::string>> edits;  // texts of the fixture replaced
    std::vector<std::string> findings;                       // after the file's name
};

// The fixture with its bag button spelt right, then `more`.
std::vector<std::pair<std::string, std::string>> Fixed(std::vector<std::pair<std::string, std::string>> more = {}) {
    more.insert(more.begin(), {"\"/BagButtn\"", "\"/BagButton\""});
    return more;
}

// A child put first under the root, with one component.
std::pair<std::string, std::string> FirstChild(const std::string& component) {
    return {"\"children\": [\n", "\"children\": [\n  { \"name\": \"Extra\", \"components\": [ " + component + " ] },\n"};
}

class ContentCheckTest : public ::testing::TestWithParam<Case> {};

}  // namespace

TEST_P(ContentCheckTest, NamesTheFileThePathAndWhatIsMissing) {
    const Case& c = GetParam();
    // Written under the fixture's own name, so that the finding names it as the game would.
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("quorvale-check-" + std::string(c.name));
    std::filesystem::create_directories(dir);
    const std::filesystem::path file = dir / "inventory_panel.json";
    std::string text = Read(kFixture);
    for (const auto& [from, to] : c.edits) {
        ASSERT_NE(text.find(from), std::string::npos) << from;
        text.replace(text.find(from), from.size(), to);
    }
    std::ofstream(file) << text;

    flow::ContentCheck check;
    check.CheckObject(file.string());
    std::vector<std::string> expected;
    for (const std::string& finding : c.findings) expected.push_back(file.string() + ": " + finding);
    EXPECT_EQ(check.findings(), expected);
    std::filesystem::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(
    Links, ContentCheckTest,
    ::testing::Values(
        Case{"misspelt_bag_button", {}, {"/components/3/bagButton: no object \"BagButtn\" in the scene"}},
        Case{"spelt_right", Fixed(), {}},
        Case{"missing_child",
             Fixed({{"\"InventoryPanel/Window/BagCloseButton\"", "\"InventoryPanel/BagCloseButton\""}}),
             {"/components/3/closeButton: no object \"InventoryPanel/BagCloseButton\" below \"Inventory\""}},
        Case{"not_a_button", {{"\"/BagButtn\"", "\"/Hud\""}}, {"/components/3/bagButton: \"Hud\" has no Button"}},
        Case{"monster_kind",
             Fixed({FirstChild(R"({ "type": "Spawn", "monster": "Slme" })")}),
             {"/children/0/components/0/monster: no monster kind \"Slme\""}},
        Case{"sound",
             Fixed({FirstChild(R"({ "type": "AudioSource", "clip": "Sound/Nothing_Here" })")}),
             {"/children/0/components/0/clip: no sound \"Sound/Nothing_Here\""}},
        Case{"picture",
             Fixed({FirstChild(R"({ "type": "Image", "sprite": "UI/Nothing_Here" })")}),
             {"/children/0/components/0/sprite: no picture \"UI/Nothing_Here\""}},
        Case{"animation_set",
             Fixed({FirstChild(R"({ "type": "Animator", "controller": "Controller/Nobody" })")}),
             {"/children/0/components/0/controller: no animation set \"Controller/Nobody\""}}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });
