// The information line: its welcome line, the three line forms, the 20-line window, what
// it shows and dumps, and its backdrop fitting the lines.
#include "NoticeFixture.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/InfoText.h"

using notice_test::BuildPrefab;
using notice_test::FindAny;

// Builds the HUD prefab in a headless engine and drives its information line through Info,
// checking the queue, the text drawn from it, the state dump and the backdrop's height. Each
// queued line starts with a newline, so the shown block is the queue's lines joined, and the
// newest is at the end. No frame is stepped between a call to Info and its checks, so the text and
// backdrop must be up to date when Info returns.
class InfoLine : public ScreenTest {
protected:
    explicit InfoLine(engine::SystemLanguage language = engine::SystemLanguage::English) : ScreenTest(language) {}

    ui::InfoText* line = nullptr;

    // The base SetUp registers the component types the prefab uses, so it has to run before the
    // build. The instance exists only once the prefab is built.
    void SetUp() override {
        ScreenTest::SetUp();
        ASSERT_NE(BuildPrefab("prefabs/hud.json"), nullptr);
        line = ui::InfoText::Instance();
        ASSERT_NE(line, nullptr);
    }
    // A missing "Lines" object gives a text that no expectation matches, so the test fails instead
    // of dereferencing null.
    std::string Shown() {
        engine::GameObject* lines = FindAny("Lines");
        return lines ? lines->GetComponent<engine::ui::Text>()->text : "(no text)";
    }
};

TEST_F(InfoLine, StartsWithTheWelcomeLine) {
    ASSERT_EQ(line->queue.size(), 1u);
    EXPECT_EQ(line->queue.front(), "\nwelcome to Quorvale :)");
    EXPECT_EQ(Shown(), "\nwelcome to Quorvale :)");
}

struct FormCase {
    const char* name;
    std::function<void(ui::InfoText&)> add;
    const char* english;
    const char* korean;
};

// Covers the three overloads: a key alone, a key with an amount, and a grade with a key. An amount
// of 0 prints no digit but keeps the space after it, and an unknown key still queues a line,
// holding just the newline.
const FormCase kForms[] = {
    {"key", [](ui::InfoText& l) { l.Info("tooFar"); }, "\nToo far", "\n거리가 너무 멉니다"},
    {"amount", [](ui::InfoText& l) { l.Info("coin", 1500); }, "\n1,500 Get a coin", "\n1,500 코인을 획득했습니다"},
    {"zeroAmount", [](ui::InfoText& l) { l.Info("coin", 0); }, "\n Get a coin", "\n 코인을 획득했습니다"},
    {"bigAmount", [](ui::InfoText& l) { l.Info("exp", 1234567890123LL); }, "\n1,234,567,890,123 exp get",
     "\n1,234,567,890,123 경험치를 획득했습니다"},
    {"grade", [](ui::InfoText& l) { l.Info(1, "item"); }, "\nRare grade equipment get", "\n레어 등급 장비를 획득했습니다"},
    {"topGrade", [](ui::InfoText& l) { l.Info(6, "item"); }, "\nRuin grade equipment get",
     "\n파멸 등급 장비를 획득했습니다"},
    {"unknownKey", [](ui::InfoText& l) { l.Info("noSuchKey"); }, "\n", "\n"},
};

class InfoForms : public InfoLine, public ::testing::WithParamInterface<std::tuple<FormCase, bool>> {
protected:
    // The engine is built in the base constructor, so the language must be picked here, not in
    // SetUp. GetParam is static in GoogleTest, so it can be called before the parameter base is
    // constructed.
    InfoForms()
        : InfoLine(std::get<1>(GetParam()) ? engine::SystemLanguage::Korean : engine::SystemLanguage::English) {}
};

TEST_P(InfoForms, AppendsTheLineOfItsForm) {
    const auto& [form, korean] = GetParam();
    form.add(*line);
    ASSERT_EQ(line->queue.size(), 2u);
    const std::string expected = korean ? form.korean : form.english;
    EXPECT_EQ(line->queue.back(), expected);
    EXPECT_TRUE(Shown().ends_with(expected));
}

INSTANTIATE_TEST_SUITE_P(Forms, InfoForms, ::testing::Combine(::testing::ValuesIn(kForms), ::testing::Bool()),
                         [](const auto& info) {
                             // GoogleTest needs unique alphanumeric names, hence form plus
                             // language, such as bigAmountKorean. Seven forms in two languages
                             // make 14 tests.
                             return std::string(std::get<0>(info.param).name) +
                                    (std::get<1>(info.param) ? "Korean" : "English");
                         });

TEST_F(InfoLine, TheTwentyFirstLinePushesOutTheOldest) {
    // With the welcome line already queued, 19 more fill the window to exactly 20 without pushing
    // anything out.
    for (int i = 1; i <= 19; ++i) line->Info("coin", i);
    ASSERT_EQ(line->queue.size(), 20u);
    EXPECT_EQ(line->queue.front(), "\nwelcome to Quorvale :)");
    line->Info("coin", 20);
    ASSERT_EQ(line->queue.size(), 20u);
    EXPECT_EQ(line->queue.front(), "\n1 Get a coin") << "the welcome line left first";
    EXPECT_EQ(line->queue.back(), "\n20 Get a coin");
    for (int i = 21; i <= 60; ++i) line->Info("potion");
    EXPECT_EQ(line->queue.size(), 20u);
    const std::string block = Shown();
    EXPECT_EQ(std::count(block.begin(), block.end(), '\n'), 20) << "the block never holds more than 20 lines";
    EXPECT_TRUE(block.starts_with("\n"));
}

TEST_F(InfoLine, TheDumpListsTheLinesNewestLast) {
    line->Info("coin", 1500);
    line->Info("notEnoughMp");
    // The dump drops the leading newline that each queued line carries.
    nlohmann::json info = Dump()["info"];
    ASSERT_EQ(info.size(), 3u);
    EXPECT_EQ(info[0], "welcome to Quorvale :)");
    EXPECT_EQ(info[1], "1,500 Get a coin");
    EXPECT_EQ(info[2], "Not enough mp");
}

TEST_F(InfoLine, TheBackdropGrowsWithTheLinesUpToTheWholeArea) {
    // The -1 for a missing backdrop makes the ASSERT_GT below fail.
    auto height = [] {
        engine::GameObject* backdrop = FindAny("Backdrop");
        return backdrop ? backdrop->GetComponent<engine::ui::RectTransform>()->sizeDelta.y : -1.0f;
    };
    const float area = FindAny("InfoText")->GetComponent<engine::ui::RectTransform>()->sizeDelta.y;
    const float one = height();
    ASSERT_GT(one, 0.0f);
    EXPECT_LT(one, area / 3.0f) << "the welcome line sits on a narrow strip";
    line->Info("tooFar");
    const float two = height();
    line->Info("tooFar");
    EXPECT_GT(two, one);
    EXPECT_FLOAT_EQ(height() - two, two - one) << "each line adds the same height";
    // Three lines are queued already, so 30 more overrun the 20-line window and the height must
    // stop at the area's.
    for (int i = 0; i < 30; ++i) line->Info("tooFar");
    EXPECT_FLOAT_EQ(height(), area) << "never taller than the information line's area";
}
