// The bag from the keyboard: a tab coming into view puts the focus on its first slot,
// arrows walk the slots, Enter opens the item, Escape closes the item panel before the bag.
#include "ItemPanelFixture.h"

#include "economy/InventoryPanel.h"
#include "economy/Slot.h"
#include "economy/SlotTooltip.h"
#include "economy/Tab.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace {

class KeyboardTest : public ItemPanelTest {
protected:
    void Press(engine::Key key) {
        engine.input().InjectKey(key, true);
        Frames(1);
        engine.input().InjectKey(key, false);
        Frames(1);
    }
    std::int32_t FocusedSlotKey() {
        auto* focused = engine.events().focused();
        auto* slot = focused ? focused->GetComponent<economy::Slot>() : nullptr;
        return slot ? slot->key : -1;
    }
};

TEST_F(KeyboardTest, ArrowsEnterAndEscape) {
    const int hp = Give(200, 10);
    const int mp = Give(201, 4);
    Press(engine::Key::I);
    economy::InventoryPanel* bag = economy::InventoryPanel::Instance();
    ASSERT_TRUE(bag->IsShown());
    economy::Tab::Instance()->TabClick(3);
    Frames(2);
    EXPECT_EQ(FocusedSlotKey(), hp);
    Press(engine::Key::Right);
    EXPECT_EQ(FocusedSlotKey(), mp);
    Press(engine::Key::Enter);
    EXPECT_TRUE(panel->IsShown());
    EXPECT_EQ(panel->key, mp);
    Press(engine::Key::Escape);
    EXPECT_FALSE(panel->IsShown());
    EXPECT_TRUE(bag->IsShown());
    Press(engine::Key::Left);
    Press(engine::Key::Enter);
    EXPECT_TRUE(panel->IsShown());
    EXPECT_EQ(panel->key, hp);
    // Selling by keyboard: the amount field takes the typing at once.
    db->SetCoin(0);
    panel->ShowGroup(0, true);
    panel->SellPanel();
    Frames(1);
    engine.input().InjectText("4");
    Frames(1);
    Press(engine::Key::Enter);  // ends the edit
    panel->Sell();
    EXPECT_EQ(db->Coin(), 100);
    EXPECT_EQ(At(hp)->count, 6);
    Press(engine::Key::Escape);
    EXPECT_FALSE(panel->IsShown());
    Press(engine::Key::Escape);
    EXPECT_FALSE(bag->IsShown());
}

TEST_F(KeyboardTest, RestingTheMouseShowsACardAClickOrAHeldFingerOpensTheItem) {
    const int hp = Give(200, 10);
    const int mp = Give(201, 4);
    economy::InventoryPanel::Instance()->OpenInventoryClick();
    Frames(1);
    economy::Tab::Instance()->TabClick(3);
    Frames(2);
    const auto rectOf = [](int key) {
        for (economy::Slot* s : engine::GameObject::FindObjectsOfType<economy::Slot>())
            if (s->key == key) return *engine::ui::RectTransform::ScreenRect(s->gameObject());
        return engine::Rect{};
    };
    const auto centre = [&](int key) { return rectOf(key).Center(); };
    economy::SlotTooltip* card = economy::SlotTooltip::Instance();
    ASSERT_NE(card, nullptr);
    // Mouse over the slot: nothing at first, the card after a moment, never the panel.
    engine.input().InjectPointer({engine::PointerEvent::Kind::Move, 0, centre(hp)});
    Frames(6);
    EXPECT_EQ(card->shownKey(), 0);
    Run(economy::SlotTooltip::kRestSeconds);
    EXPECT_EQ(card->shownKey(), hp);
    EXPECT_EQ(card->Name(), "[Normal]Small HP Potion");
    EXPECT_EQ(card->Grade(), "Level: Normal");
    EXPECT_FALSE(card->Line().empty());
    const engine::Rect slot = rectOf(hp);
    const engine::Rect shown = *engine::ui::RectTransform::ScreenRect(*card->gameObject().FindChild("Card"));
    EXPECT_TRUE(shown.x >= slot.x + slot.w || shown.x + shown.w <= slot.x) << "beside the slot, not over it";
    Run(1.5);
    EXPECT_FALSE(panel->IsShown()) << "resting does not open the modal panel";
    // The mouse moves on to the next slot: the card follows, and goes on empty ground.
    engine.input().InjectPointer({engine::PointerEvent::Kind::Move, 0, centre(mp)});
    Run(economy::SlotTooltip::kRestSeconds + 0.05);
    EXPECT_EQ(card->shownKey(), mp);
    engine.input().InjectPointer({engine::PointerEvent::Kind::Move, 0, engine::Vec2{2, 2}});
    Frames(2);
    EXPECT_EQ(card->shownKey(), 0);
    // A click opens the item; the card is gone while it shows.
    engine.input().InjectPointer({engine::PointerEvent::Kind::Move, 0, centre(hp)});
    engine.input().InjectPointer({engine::PointerEvent::Kind::Down, 0, centre(hp)});
    Frames(1);
    engine.input().InjectPointer({engine::PointerEvent::Kind::Up, 0, centre(hp)});
    Frames(2);
    EXPECT_TRUE(panel->IsShown());
    EXPECT_EQ(panel->key, hp);
    Run(1.0);
    EXPECT_EQ(card->shownKey(), 0);
    panel->ClosePanel();
    // A finger held on the other slot opens it before it is let go.
    engine.input().InjectPointer({engine::PointerEvent::Kind::Move, 0, engine::Vec2{2, 2}});
    Frames(2);
    engine.input().InjectPointer({engine::PointerEvent::Kind::Down, 1, centre(mp)});
    Run(economy::Slot::kHoldSeconds + 0.1);
    EXPECT_TRUE(panel->IsShown());
    EXPECT_EQ(panel->key, mp);
    engine.input().InjectPointer({engine::PointerEvent::Kind::Up, 1, centre(mp)});
    Frames(2);
}

}  // namespace
