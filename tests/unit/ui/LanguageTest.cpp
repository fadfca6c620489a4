// Every keyed text comes in the player's language: Korean only when the system language is
// Korean, English otherwise, for every notice and every information-line key.
#include "NoticeFixture.h"
#include "ui/InfoText.h"
#include "ui/InfoTexts.h"
#include "ui/NoticeTexts.h"
#include "ui/PanelManager.h"

class KeyedTexts : public ScreenTest, public ::testing::WithParamInterface<bool> {
protected:
    KeyedTexts() : ScreenTest(GetParam() ? engine::SystemLanguage::Korean : engine::SystemLanguage::English) {}
    void SetUp() override {
        ScreenTest::SetUp();
        ASSERT_NE(notice_test::BuildPrefab("prefabs/panels.json"), nullptr);
        ASSERT_NE(notice_test::BuildPrefab("prefabs/hud.json"), nullptr);
    }
    const std::string& Pick(const core::LocalText& t) const { return GetParam() ? t.ko : t.en; }
};

TEST_P(KeyedTexts, EveryNoticeIsInThePlayersLanguage) {
    ui::PanelManager* manager = ui::PanelManager::Instance();
    ASSERT_NE(manager, nullptr);
    for (const ui::NoticeEntry& e : ui::NoticeTexts::Entries()) {
        // With no hunting-ground table installed the level gate reads level 0.
        const std::string tail = e.key == ui::NoticeTexts::kNotEnoughLevel ? "0" : "";
        EXPECT_EQ(manager->Message(std::string(e.key)), Pick(e.text) + tail) << e.key;
    }
}

TEST_P(KeyedTexts, EveryInformationLineIsInThePlayersLanguage) {
    ui::InfoText* line = ui::InfoText::Instance();
    ASSERT_NE(line, nullptr);
    for (const ui::InfoEntry& e : ui::InfoTexts::Entries()) {
        EXPECT_EQ(line->Message(std::string(e.key)), Pick(e.text)) << e.key;
        line->Info(std::string(e.key));
        EXPECT_EQ(line->queue.back(), "\n" + Pick(e.text));
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, KeyedTexts, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Korean" : "English"; });
