// The status display: labels chosen by object name and refreshed every 0.1 s, the buff
// covers, the bilingual fixed texts, the loading screen's tip and the help page.
#include "NoticeFixture.h"
#include "core/Bindings.h"
#include "core/Random.h"
#include "engine/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "persistence/Database.h"
#include "run/GameManager.h"
#include "ui/HelpText.h"
#include "ui/Language.h"
#include "ui/StatInfo.h"
#include "ui/StatusSources.h"
#include "ui/Tip.h"

namespace {

// Checks that text and cover components show the right thing for their object's name, the player's
// language and the current data. Label builds one text object with a StatInfo on it, and the tests
// then step the engine and read the text back. StatInfo draws its values from the database, the
// game manager or the replaceable functions in StatusSources, so tests set those first. The fixed
// texts run under a separate fixture that starts an engine in each language.
engine::ui::Text* Label(const std::string& name, const std::string& start = "unchanged") {
    engine::GameObject* o = engine::GameObject::Create(name);
    auto* text = o->AddComponent<engine::ui::Text>();
    // Set before StatInfo is added, so a name StatInfo does not know leaves this text standing, as
    // the SomethingElse case expects.
    text->text = start;
    o->AddComponent<ui::StatInfo>();
    return text;
}

}  // namespace

// Creates the database and game manager that the labels read, so a test only has to change their
// values and add labels.
class StatusLabels : public ScreenTest {
protected:
    persistence::Database* db = nullptr;
    run::GameManager* game = nullptr;

    void SetUp() override {
        ScreenTest::SetUp();
        engine::GameObject* record = engine::GameObject::Create("Database");
        db = record->AddComponent<persistence::Database>();
        game = engine::GameObject::Create("GameManager")->AddComponent<run::GameManager>();
    }
};

// One row of the label table: the object name that selects the content, a function that prepares
// the data, and the exact text expected, leading spaces included.
struct LabelCase {
    const char* object;
    std::function<void(persistence::Database&, run::GameManager&, ui::StatusSources&)> set;
    const char* shown;
};

// The leading spaces belong to the result: four before coins, cash and dice, one before the hunt
// name, attack and armor. An AttackText without a source shows just its one space, while zero
// coins still show a 0.
const LabelCase kLabels[] = {
    {"LevelText", [](auto& d, auto&, auto&) { d.SetLv(12); }, "12"},
    {"HuntName", [](auto&, auto& g, auto&) { g.huntName = "Forest 1"; }, " Forest 1"},
    {"CoinText", [](auto& d, auto&, auto&) { d.SetCoin(1500); }, "    1,500"},
    {"CoinText", [](auto& d, auto&, auto&) { d.SetCoin(0); }, "    0"},
    {"CashText", [](auto& d, auto&, auto&) { d.SetCash(99'999'999); }, "    99,999,999"},
    {"DiceText", [](auto& d, auto&, auto&) { d.SetDice(7); }, "    7"},
    {"AttackText", [](auto&, auto&, auto& s) { s.attack = [] { return std::int64_t{123456}; }; }, " 123,456"},
    {"AttackText", [](auto&, auto&, auto&) {}, " "},
    {"ArmorText", [](auto&, auto&, auto& s) { s.defense = [] { return std::int64_t{980}; }; }, " 980"},
    {"Timetest_1", [](auto& d, auto&, auto&) { d.loginTime = ""; }, "로그인시간"},
    {"Timetest_1", [](auto& d, auto&, auto&) { d.loginTime = "2024-05-01"; }, "로그인시간2024-05-01"},
    {"Timetest_2", [](auto&, auto&, auto& s) { s.serverTime = [] { return std::string("05/01/2024 10:00:00"); }; },
     "현재시간05/01/2024 10:00:00"},
    {"VersionText", [](auto&, auto&, auto&) {}, "V 0.1.0"},
    {"SomethingElse", [](auto& d, auto&, auto&) { d.SetCoin(5); }, "unchanged"},
};

class StatusLabelCases : public StatusLabels, public ::testing::WithParamInterface<LabelCase> {};

TEST_P(StatusLabelCases, ShowWhatTheirObjectNameChooses) {
    const LabelCase& c = GetParam();
    // Runs before the label exists, so the first refresh already finds the prepared values.
    c.set(*db, *game, ui::StatusSources::Current());
    engine::ui::Text* label = Label(c.object);
    Frames(1);
    EXPECT_EQ(label->text, c.shown);
}

// Names such as CoinText occur more than once, and test names must be unique, so the row index is
// added: the two coin rows become CoinText2 and CoinText3.
INSTANTIATE_TEST_SUITE_P(Labels, StatusLabelCases, ::testing::ValuesIn(kLabels),
                         [](const auto& info) { return std::string(info.param.object) + std::to_string(info.index); });

TEST_F(StatusLabels, PickUpANewValueWithinATenthOfASecondEvenWithGameTimeStopped) {
    db->SetCoin(10);
    engine::ui::Text* coin = Label("CoinText");
    Frames(1);
    EXPECT_EQ(coin->text, "    10");
    // With the time scale at zero a refresh counted on game time would never come, so the new
    // value can only appear through real time.
    engine::Time::SetTimeScale(0.0f);
    db->SetCoin(2500);
    for (int i = 0; i < 7; ++i) engine.Step();
    EXPECT_EQ(coin->text, "    2,500") << "refreshed on real time after at most 0.1 s";
}

TEST_F(StatusLabels, BuffCoversHideWhileTheirEventRuns) {
    // Only the gold event reports 1, so exactly one of the four covers may disappear and the other
    // three prove that each asks about its own event.
    ui::StatusSources::Current().weekdayEvent = [](ui::WeekdayEvent kind) {
        return kind == ui::WeekdayEvent::Gold ? 1 : 0;
    };
    std::map<std::string, engine::ui::Image*> covers;
    for (const char* name : {"EnchantBuff", "GoldBuff", "ExpBuff", "DropBuff"}) {
        engine::GameObject* o = engine::GameObject::Create(name);
        covers[name] = o->AddComponent<engine::ui::Image>();
        o->AddComponent<ui::StatInfo>();
    }
    Frames(1);
    EXPECT_TRUE(covers["EnchantBuff"]->enabled());
    EXPECT_FALSE(covers["GoldBuff"]->enabled()) << "a hidden cover means the buff is on";
    EXPECT_TRUE(covers["ExpBuff"]->enabled());
    EXPECT_TRUE(covers["DropBuff"]->enabled());
}

// Runs each test twice, with true for Korean and false for English. The engine is a member built
// from the parameter, so the system language is fixed before any object is created.
class FixedTexts : public ::testing::TestWithParam<bool> {
protected:
    engine::Engine engine{
        notice_test::Options(GetParam() ? engine::SystemLanguage::Korean : engine::SystemLanguage::English)};
    bool korean() const { return GetParam(); }
};

TEST_P(FixedTexts, LanguageLabelsTurnBackslashesIntoLineBreaks) {
    engine::GameObject* o = engine::GameObject::Create("Label");
    auto* text = o->AddComponent<engine::ui::Text>();
    // Kept inactive while the two strings are filled in, because the label writes its text on
    // activation. The check follows SetActive(true) without a frame in between.
    o->SetActive(false);
    auto* label = o->AddComponent<ui::Language>();
    // The doubled backslash in the source is a single one in the string, and that one becomes the
    // line break.
    label->korean = "첫 줄\\둘째 줄";
    label->english = "first\\second";
    o->SetActive(true);
    EXPECT_EQ(text->text, korean() ? "첫 줄\n둘째 줄" : "first\nsecond");
}

TEST_P(FixedTexts, TheHelpPageIsTheOneOfThePlayersLanguage) {
    engine::GameObject* o = engine::GameObject::Create("Help");
    auto* text = o->AddComponent<engine::ui::Text>();
    o->AddComponent<ui::HelpText>();
    engine.Step();
    EXPECT_EQ(text->text, ui::HelpText::Page(korean()));
    EXPECT_TRUE(text->text.starts_with(korean() ? "[조작법: 키보드]\n" : "[Controls: keyboard]\n"));
    EXPECT_NE(text->text.find(korean() ? "[도움말]\nMiss: " : "[Help] \nMiss: "), std::string::npos);
    // Either ending is accepted here, since the comparison with Page above already ties the text
    // to the right language.
    EXPECT_TRUE(text->text.ends_with("Additional coin + 100\n\n") || text->text.ends_with("추가코인 + 100\n\n"));
}

TEST_P(FixedTexts, TheHelpPagesControlsAreTheLiveTable) {
    const std::string page = ui::HelpText::Controls(korean());
    const std::string sword = korean() ? "칼 휘두르기: " : "Swing the sword: ";
    // Two keys bound to one action are joined with a slash, and the line break in the search text
    // shows that no third key follows.
    EXPECT_NE(page.find(sword + "Z / J\n"), std::string::npos);
    EXPECT_NE(page.find(korean() ? "[조작법: 게임패드]" : "[Controls: gamepad]"), std::string::npos);
    EXPECT_NE(page.find(korean() ? "[조작법: 터치와 마우스]" : "[Controls: touch and mouse]"), std::string::npos);
    EXPECT_NE(page.find(korean() ? "가방 I, 스킬 K" : "Bag I, Skills K"), std::string::npos)
        << "the menu bar on one line";
    EXPECT_EQ(page.find(korean() ? "멈추기" : "Stop"), std::string::npos) << "actions kept off the page stay off";
    // A rebinding shows on the page the next time it opens.
    core::Bindings::Current().Rebind(core::Action::Attack, {engine::Key::K}, {engine::GamepadButton::North});
    const std::string rebound = ui::HelpText::Controls(korean());
    // K directly followed by the line break means the rebinding replaced Z and J instead of adding
    // to them.
    EXPECT_NE(rebound.find(sword + "K\n"), std::string::npos);
    EXPECT_NE(rebound.find(sword + "Y\n"), std::string::npos) << "a pad's buttons by their labels";
}

TEST_P(FixedTexts, TheTipIsOneOfEightAndTheHelpTipComesUpThreeTimesInEight) {
    // A fixed seed repeats the same draws on every run, so the share measured below does not vary
    // by chance.
    core::Random::Seed(7);
    const int draws = 4000;
    std::map<std::string, int> seen;
    for (int i = 0; i < draws; ++i) {
        engine::GameObject* o = engine::GameObject::Create("TipText");
        auto* text = o->AddComponent<engine::ui::Text>();
        auto* tip = o->AddComponent<ui::Tip>();
        ASSERT_EQ(tip->korean.size(), 8u);
        ASSERT_EQ(tip->english.size(), 8u);
        // Read without stepping the engine: the tip has its text as soon as the component is
        // added.
        ++seen[text->text];
        engine::GameObject::Destroy(o);
        if (i % 200 == 0) engine.Step();
    }
    // Indices 0 to 4 give five different texts, while 5, 6 and 7 share the help tip, so eight
    // indices yield six texts.
    ASSERT_EQ(seen.size(), 6u) << "five different tips and the help tip";
    for (int i = 0; i < ui::Tip::kCount; ++i) EXPECT_TRUE(seen.count(ui::Tip::Shown(i, korean()))) << i;
    const double help = static_cast<double>(seen[ui::Tip::Shown(7, korean())]) / draws;
    // Of 4000 draws about 1500 should be the help tip, and 1380 to 1620 pass. Were index 7 never
    // drawn, the share would be 2 in 7, about 0.286, and fail.
    EXPECT_NEAR(help, 3.0 / 8.0, 0.03) << "indices 5, 6 and 7 are all drawn";
}

INSTANTIATE_TEST_SUITE_P(Languages, FixedTexts, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Korean" : "English"; });
