// Every text of the notice, information-line, status, tip and help tables, and every fixed
// text of the game screen's prefabs, in both languages, measured with the game's fonts in
// the box the prefabs give it: a glyph no font has, or a text wider or taller than its
// box, fails.
#include <sstream>

#include "NoticeFixture.h"
#include "engine/render/Renderer.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "items/ItemGrade.h"
#include "ui/HelpText.h"
#include "ui/InfoTexts.h"
#include "ui/Language.h"
#include "ui/NoticeTexts.h"
#include "ui/Tip.h"

using notice_test::BuildPrefab;
using notice_test::FindAny;

namespace {

std::string CodePoints(const std::u32string& missing) {
    std::ostringstream out;
    for (char32_t c : missing) out << " U+" << std::hex << std::uppercase << static_cast<std::uint32_t>(c);
    return out.str();
}

}  // namespace

// The screen is built in each language, so that texts sized at run time (the help page)
// are measured as each language shows them.
class TextFit : public ScreenTest, public ::testing::WithParamInterface<bool> {
protected:
    TextFit() : ScreenTest(GetParam() ? engine::SystemLanguage::Korean : engine::SystemLanguage::English) {}

    void SetUp() override {
        ScreenTest::SetUp();
        for (const char* prefab : {"prefabs/hud.json", "prefabs/panels.json", "prefabs/tip.json"})
            ASSERT_NE(BuildPrefab(prefab), nullptr) << prefab;
        // Every panel shown, so that layout and Start run everywhere.
        for (const char* panel : {"messagePanel", "gameOverPanel", "exitPanel", "helpPanel", "expText_2"})
            FindAny(panel)->SetActive(true);
        Frames(2);
        ASSERT_GT(renderer().MeasureText("Quorvale 쿼베일", 20).x, 0.0f) << "the game's fonts are installed";
    }
    engine::Renderer& renderer() { return engine.renderer(); }

    struct Box {
        engine::Rect rect;
        engine::TextStyle style;
    };
    Box BoxOf(const engine::GameObject& o) {
        auto* text = o.GetComponent<engine::ui::Text>();
        auto rect = engine::ui::RectTransform::ScreenRect(o);
        if (!text || !rect) {
            ADD_FAILURE() << o.Path() << " is not a text with a rectangle";
            return {};
        }
        return {*rect, text->Style(text->color)};
    }
    /// The box of the one object named `name`.
    Box BoxOf(const std::string& name) {
        engine::GameObject* o = FindAny(name);
        if (!o) {
            ADD_FAILURE() << "no object " << name;
            return {};
        }
        return BoxOf(*o);
    }
    /// Fails on a missing glyph, or when the text laid out as the box draws it (wrapped at
    /// its width when `wrap`, else on one line) is wider or taller than the box.
    void ExpectFits(const std::string& what, const std::string& text, const Box& box, bool wrap) {
        const std::u32string missing = renderer().MissingGlyphs(text, box.style.bold);
        EXPECT_TRUE(missing.empty()) << what << ": \"" << text << "\" has glyphs no font draws:" << CodePoints(missing);
        const engine::Vec2 size = renderer().MeasureTextBlock(text, box.style, wrap ? box.rect.w : 0.0f);
        EXPECT_LE(size.x, box.rect.w) << what << ": \"" << text << "\" is " << size.x << " px wide in a box of "
                                      << box.rect.w;
        EXPECT_LE(size.y, box.rect.h) << what << ": \"" << text << "\" is " << size.y << " px tall in a box of "
                                      << box.rect.h;
    }
};

TEST_P(TextFit, EveryNoticeFitsTheNoticePanelOnOneLine) {
    const Box box = BoxOf(*FindAny("messagePanel")->GetChild(0));
    for (const ui::NoticeEntry& e : ui::NoticeTexts::Entries()) {
        // The level gate ends with an entry level of up to three digits.
        const std::string tail = e.key == ui::NoticeTexts::kNotEnoughLevel ? "300" : "";
        ExpectFits(std::string(e.key), e.text.ko + tail, box, false);
        ExpectFits(std::string(e.key), e.text.en + tail, box, false);
    }
}

TEST_P(TextFit, EveryInformationLineFitsTheLineOnOneLine) {
    const Box box = BoxOf("Lines");
    for (const ui::InfoEntry& e : ui::InfoTexts::Entries()) {
        for (bool korean : {true, false}) {
            const std::string& message = korean ? e.text.ko : e.text.en;
            std::string widest = message;
            if (e.key == "coin" || e.key == "exp") widest = "99,999,999,999 " + message;
            if (e.key == "item") {
                for (int grade = 0; grade <= items::ItemGrade::kHighest; ++grade) {
                    const core::LocalText& name = items::ItemGrade::Name(grade);
                    ExpectFits(std::string(e.key), (korean ? name.ko : name.en) + " " + message, box, false);
                }
            }
            ExpectFits(std::string(e.key), widest, box, false);
        }
    }
}

TEST_P(TextFit, StatusLabelsFitTheirLargestValues) {
    const std::pair<const char*, std::string> largest[] = {
        {"LevelText", "300"},
        {"CoinText", "    99,999,999"},
        {"CashText", "    99,999,999"},
        {"DiceText", "    99,999,999"},
        {"AttackText", " 999,999,999"},
        {"ArmorText", " 99,999"},
        {"VersionText", "V " + engine::Application::version()},
    };
    for (const auto& [name, text] : largest) ExpectFits(name, text, BoxOf(name), false);
}

TEST_P(TextFit, EveryTipFitsTheLoadingScreenOnOneLine) {
    const Box box = BoxOf("TipText");
    for (int i = 0; i < ui::Tip::kCount; ++i) {
        ExpectFits("tip " + std::to_string(i), ui::Tip::Shown(i, true), box, false);
        ExpectFits("tip " + std::to_string(i), ui::Tip::Shown(i, false), box, false);
    }
}

TEST_P(TextFit, TheHelpPageFitsItsScrollingPage) {
    const Box box = BoxOf("Content");
    ExpectFits("help page", std::string(ui::HelpText::Page(GetParam())), box, true);
}

TEST_P(TextFit, EveryFixedTextOfTheScreenFitsItsBoxInBothLanguages) {
    int labels = 0;
    engine::GameObject::ForEachObject([&](engine::GameObject& o) {
        const auto* texts = o.GetComponent<ui::Language>();
        if (!texts) return;
        ++labels;
        const Box box = BoxOf(o);
        ExpectFits(o.Path() + " (Korean)", texts->korean, box, true);
        ExpectFits(o.Path() + " (English)", texts->english, box, true);
    });
    EXPECT_GE(labels, 10) << "the menu bar's labels and the panels' texts";
}

INSTANTIATE_TEST_SUITE_P(Languages, TextFit, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Korean" : "English"; });
