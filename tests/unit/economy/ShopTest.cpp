// Buying in the shop on the game screen: the confirmations, what each purchase takes and
// gives as the store holds it after a restart, the potion amounts, the body change, pets
// and the tabs.
#include "ShopFixture.h"

#include <set>

#include "economy/ShopCard.h"
#include "economy/SlotCheck.h"
#include "engine/render/SpriteRenderer.h"
#include "player/Pet.h"
#include "player/Player.h"

namespace {

using economy::ArticleKind;

TEST_F(ShopTest, FiveMegaHpPotionsJoinTheStackAndCommitWithTheirPrice) {
    // The key of this stack is kept to prove later that the bought potions joined it.
    const int stack = Give(208, 10);
    Wallet(20'000, 0, 0);
    tabs->PotionClick();
    Frames(1);
    shop->Click(ArticleKind::Potion, 8);
    Frames(1);
    ASSERT_TRUE(Shown(shop->buyCountPanel));
    // Typed only after the question is open, because each new question starts with an empty field.
    shop->amountField->SetText("5");
    Frames(1);
    // The price line follows the amount as it is typed.
    const economy::ShopPanel* panel = economy::ShopPanel::Instance();
    EXPECT_EQ(panel->totalText, "15,000");
    EXPECT_FALSE(panel->totalShort);
    ASSERT_TRUE(PressBuy());
    Frames(1);
    EXPECT_EQ(shop->lastNotice, "buySuccess");
    EXPECT_FALSE(Shown(shop->buyCountPanel));
    // 20,000 - 5 x 3,000.
    EXPECT_EQ(db->Coin(), 5'000);
    ASSERT_NE(First(208), nullptr);
    // The same key with 10 + 5 pieces means the old record grew. The list holds the two records of
    // the fixture and this one.
    EXPECT_EQ(First(208)->key, stack);
    EXPECT_EQ(First(208)->count, 15);
    EXPECT_EQ(store->itemList.size(), 3u);  // no second stack
    // Reopening drops what was only in memory, so the checks below see what was committed. In the
    // stored text the count, 15, comes first and the item number, 208, is the eighth value.
    ReopenStore();
    EXPECT_EQ(persistence::Prefs::GetInt("coin"), 5'000);
    EXPECT_EQ(StoredText(stack), "15,0,0,0,0,0,0,208,0,0,0,0,0,0,0,");
}

TEST_F(ShopTest, RefusedAmountsChangeNothing) {
    Wallet(1'000'000, 0, 0);
    struct Case {
        const char* typed;
        bool stays;
        const char* notice;
    };
    const Case cases[] = {
        {"", true, ""},      // empty: the question stays open
        {"12ab", true, ""},  // unreadable: the same
        {"123456789012345678901234567890", false, "full"},
        {"301", false, "full"},  // one more than the free weight
        {"0", false, ""},
    };
    for (const Case& c : cases) {
        // A marker no purchase would leave. For the amount 0 the expected notice is empty, so an
        // untouched notice from the round before could otherwise pass.
        shop->lastNotice = "?";
        shop->Click(ArticleKind::Potion, 0);
        Frames(1);
        ASSERT_TRUE(Shown(shop->buyCountPanel));
        EXPECT_EQ(shop->amountField->text(), "");  // each question starts empty
        // Called directly with the text, without the field or the Buy button. The result tells
        // whether the question is finished, not whether something was bought: a refusal for lack
        // of room also returns true.
        EXPECT_EQ(shop->Potion(c.typed), !c.stays) << c.typed;
        if (!c.stays) {
            EXPECT_EQ(shop->lastNotice, c.notice) << c.typed;
        }
        EXPECT_EQ(db->Coin(), 1'000'000) << c.typed;
        EXPECT_EQ(store->itemList.size(), 2u) << c.typed;
        // Hidden by hand so that the next round has to open the question itself.
        shop->buyCountPanel->SetActive(false);
    }
    ReopenStore();
    EXPECT_EQ(persistence::Prefs::GetInt("coin"), 1'000'000);
    EXPECT_EQ(persistence::Prefs::GetInt("0_listcount"), 2);
}

TEST_F(ShopTest, ADiceWeaponComesWithAnEnchantStatWithinSevenAndTakesOneWeaponSlot) {
    // Exactly enough dice for nineteen weapons at 600 each, which the check for 0 after the loop
    // relies on.
    Wallet(0, 0, 600 * 19);
    std::set<int> stats;
    for (int bought = 1; bought <= 19; ++bought) {
        Buy(ArticleKind::Dice, 4);
        ASSERT_EQ(shop->lastNotice, "buySuccess") << bought;
        // A bought piece is appended, so the newest is the last record. The reference is taken
        // anew in each round because the next purchase may move the list's elements.
        const items::Items& piece = store->itemList.back();
        EXPECT_EQ(piece.itemNum, 305);
        EXPECT_EQ(piece.count, 0);
        EXPECT_EQ(piece.equipment, 0);
        // The stat may be negative; -7 and 7 themselves are allowed.
        EXPECT_GE(piece.enchantStat, -7);
        EXPECT_LE(piece.enchantStat, 7);
        stats.insert(piece.enchantStat);
        Frames(1);
        EXPECT_EQ(economy::SlotCheck::Instance()->slot_0, 20 - bought);
    }
    // Fifteen values are possible. Asking for eight different ones in nineteen draws tells a drawn
    // stat from a fixed one without depending on a particular sequence.
    EXPECT_GE(stats.size(), 8u) << "the stat is drawn, not fixed";
    EXPECT_EQ(db->Dice(), 0);
    // The weapon tab is full now: the next one is refused with the room named.
    Wallet(0, 0, 600);
    // This twentieth weapon takes the last slot and the 600 dice. The purchase after it lacks both
    // room and dice, and the notice names the room.
    Buy(ArticleKind::Dice, 4);
    Buy(ArticleKind::Dice, 5);
    EXPECT_EQ(shop->lastNotice, "full");
    EXPECT_EQ(db->Dice(), 0);
    ReopenStore();
    EXPECT_EQ(persistence::Prefs::GetInt("dice"), 0);
    // The two records of the fixture plus twenty weapons.
    EXPECT_EQ(persistence::Prefs::GetInt("0_listcount"), 22);
}

TEST_F(ShopTest, TheBodyChangeRedrawsTheCharacterAtOnce) {
    Wallet(0, 300, 0);
    // The renderer is fetched once and kept, so the later check shows that the same character
    // changes its sprite without the screen being loaded again.
    const auto* sprite = player::Player::Instance()->GetComponent<engine::SpriteRenderer>();
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->sprite(), player::Player::kBoySprite);
    Buy(ArticleKind::Scroll, economy::ShopArticles::kBodyChange);
    EXPECT_EQ(shop->lastNotice, "buySuccess");
    EXPECT_EQ(db->Cash(), 0);
    EXPECT_EQ(db->playerImage, 1);
    EXPECT_EQ(sprite->sprite(), player::Player::kGirlSprite);
    // The gems are spent, so the refusal must also leave the image at 1 and not switch it back.
    Buy(ArticleKind::Scroll, economy::ShopArticles::kBodyChange);
    EXPECT_EQ(shop->lastNotice, "notEnoughGem");
    EXPECT_EQ(db->playerImage, 1);
    ReopenStore();
    EXPECT_EQ(persistence::Prefs::GetInt("0_playerimage"), 1);
    EXPECT_EQ(persistence::Prefs::GetInt("cash"), 0);
}

TEST_F(ShopTest, APetBoughtIsOwnedAppearsAtOnceAndItsArticleCovered) {
    Wallet(0, 1'000, 0);
    tabs->TabClick(4);
    Frames(1);
    player::Player* character = player::Player::Instance();
    ASSERT_NE(character, nullptr);
    EXPECT_EQ(player::Player::LivePet(1), nullptr);
    economy::ShopPanel* panel = economy::ShopPanel::Instance();
    engine::GameObject* article = panel->pet[1].Get();
    ASSERT_NE(article, nullptr);
    // The cover that marks a pet as owned is the last child of its article.
    engine::GameObject* cover = article->GetChild(article->childCount() - 1);
    EXPECT_FALSE(cover->activeSelf());
    Buy(ArticleKind::Pet, 1);
    EXPECT_EQ(shop->lastNotice, "buySuccess");
    EXPECT_EQ(db->pet[1], 1);
    EXPECT_EQ(db->Cash(), 500);
    // The pet is out beside the character, made by the pets' own creation, the one pet out.
    const engine::GameObject* bought = player::Player::LivePet(1);
    ASSERT_NE(bought, nullptr);
    // The object's name counts from one, while articles, LivePet and the ownership array count
    // from zero: article 1 is Pet_2.
    EXPECT_EQ(bought->name(), "Pet_2(Clone)");
    EXPECT_NE(bought->GetComponent<player::Pet>(), nullptr);
    EXPECT_EQ(engine::GameObject::FindObjectsOfType<player::Pet>().size(), 1u);
    EXPECT_NEAR(bought->transform().position().x, character->gameObject().transform().position().x, 0.5f);
    Frames(1);
    EXPECT_TRUE(cover->activeSelf());
    // The covered article takes no presses; a pet owned is never charged twice.
    EXPECT_FALSE(article->GetComponent<economy::ShopCard>()->button->IsInteractable());
    // Calling the shop directly goes around the disabled button, so the ownership rule itself is
    // tested. Pet() still returns true, because the refusal finishes the question.
    shop->Click(ArticleKind::Pet, 1);
    EXPECT_TRUE(shop->Pet());
    EXPECT_EQ(shop->lastNotice, "owned");
    EXPECT_EQ(db->Cash(), 500);
    EXPECT_EQ(engine::GameObject::FindObjectsOfType<player::Pet>().size(), 1u);
    ReopenStore();
    EXPECT_EQ(persistence::Prefs::GetInt("0_pet_1"), 1);
    EXPECT_EQ(persistence::Prefs::GetInt("cash"), 500);
}

TEST_F(ShopTest, OnlyTheLastArticlePressedIsBought) {
    Wallet(100'000, 0, 0);
    shop->Click(ArticleKind::Scroll, 0);
    Frames(1);
    ASSERT_TRUE(Shown(shop->buyPanel));
    // Pressed while the first confirmation is still open: the second article must replace the
    // first, not wait behind it.
    shop->Click(ArticleKind::Scroll, 2);
    Frames(1);
    ASSERT_TRUE(PressBuy());
    Frames(1);
    EXPECT_FALSE(Shown(shop->buyPanel));
    // Only scroll 2, item 111 at 13,000 coins, is paid for.
    EXPECT_EQ(db->Coin(), 100'000 - 13'000);
    EXPECT_EQ(First(110), nullptr);
    ASSERT_NE(First(111), nullptr);
    EXPECT_EQ(First(111)->count, 1);
    // A refusal closes the confirmation too; a skin closes it and takes nothing.
    Wallet(0, 0, 0);
    Buy(ArticleKind::Scroll, 0);
    EXPECT_EQ(shop->lastNotice, "notEnoughCoin");
    EXPECT_FALSE(Shown(shop->buyPanel));
    Buy(ArticleKind::Skin, 1);
    // The notice of the refusal before must be cleared, not left standing.
    EXPECT_EQ(shop->lastNotice, "");
    EXPECT_FALSE(Shown(shop->buyPanel));
    EXPECT_EQ(store->itemList.size(), 3u);
}

TEST_F(ShopTest, TheMenuAlwaysOpensTheFirstTab) {
    // The fixture has already opened the shop, so it is closed first to see each way of opening
    // it.
    tabs->CloseClick();
    Frames(1);
    tabs->PotionClick();
    Frames(1);
    EXPECT_TRUE(tabs->IsShown());
    EXPECT_EQ(tabs->id, economy::ShopTab::kPotionTab);
    EXPECT_TRUE(tabs->tabPanel[7]->activeSelf());
    EXPECT_FALSE(tabs->tabPanel[0]->activeSelf());
    tabs->CloseClick();
    Frames(1);
    // Goes through the menu's own button after the potion tab was last open, so a remembered tab
    // would show up here.
    ASSERT_TRUE(Click("ShopButton"));
    Frames(1);
    EXPECT_TRUE(tabs->IsShown());
    EXPECT_EQ(tabs->id, 0);
    EXPECT_TRUE(tabs->tabPanel[0]->activeSelf());
    ASSERT_TRUE(Click("ShopTab6"));
    Frames(1);
    EXPECT_EQ(tabs->id, 6);
    EXPECT_FALSE(tabs->tabPanel[0]->activeSelf());
}

TEST_F(ShopTest, EveryArticleHasOneCardAndEveryCardAnArticle) {
    std::set<std::pair<int, int>> seen;
    // The argument takes in inactive objects as well. Cards on closed tabs would otherwise be
    // missed and the final count would fall short.
    for (const economy::ShopCard* card : engine::GameObject::FindObjectsOfType<economy::ShopCard>(true)) {
        ASSERT_TRUE(card->GetArticle().has_value()) << card->gameObject().name();
        // The second part of the insert result is false for a pair already present, which catches
        // two cards for one article.
        EXPECT_TRUE(seen.insert({static_cast<int>(card->kind), card->Number()}).second) << card->gameObject().name();
        EXPECT_FALSE(card->Name().empty()) << card->gameObject().name();
        EXPECT_FALSE(card->Picture().empty()) << card->gameObject().name();
    }
    std::size_t articles = 0;
    for (ArticleKind kind : {ArticleKind::Skin, ArticleKind::Coin, ArticleKind::Scroll, ArticleKind::Pet,
                             ArticleKind::Dice, ArticleKind::Potion})
        articles += static_cast<std::size_t>(economy::ShopArticles::Count(kind));
    // Each card has an article and no two share one, so equal totals mean that no article lacks a
    // card.
    EXPECT_EQ(seen.size(), articles);
}

}  // namespace
