// A pickup while the bag is open shows the new item at once: the bag panel and the item
// detail panel as the game screen has them.
#include "DropFixture.h"
#include "economy/EconomySetup.h"
#include "economy/Inventory.h"
#include "economy/InventoryPanel.h"
#include "economy/Slot.h"
#include "engine/ui/Image.h"
#include "items/panel/Option.h"
#include "items/panel/PanelSetup.h"
#include "ui/UiSetup.h"

namespace {

class BagRefreshTest : public DropTest {
protected:
    void Build(const std::string& file) {
        engine::ContentErrors errors;
        nlohmann::json doc = engine::ReadJsonFile(engine::SceneLoader::ContentPath(file), errors);
        engine::ContentReader reader(doc, file, "", errors);
        ASSERT_NE(engine::SceneLoader::BuildObject(reader, nullptr, errors), nullptr);
    }
    std::vector<int> WeaponKeys() const {
        std::vector<int> keys;
        for (economy::Inventory* tab : engine::GameObject::FindObjectsOfType<economy::Inventory>(true))
            if (tab->tabId == 0)
                for (const auto& slot : tab->Slots())
                    if (slot && slot->key != 0) keys.push_back(slot->key);
        return keys;
    }
};

TEST_F(BagRefreshTest, AWeaponPickedUpWhileTheBagIsOpenShowsAtOnce) {
    economy::RegisterEconomy(engine);
    ui::RegisterNotices(engine);
    items::RegisterDetailPanel(engine);
    Build("prefabs/inventory_panel.json");
    Build("prefabs/item_panel.json");
    world::Item_Eat& drop = Drop(305);
    Run(1.3);
    ASSERT_NE(items::Option::Instance(), nullptr);
    economy::InventoryPanel* bag = economy::InventoryPanel::Instance();
    ASSERT_NE(bag, nullptr);
    bag->OpenInventoryClick();
    engine.Step();
    ASSERT_TRUE(bag->IsShown());
    EXPECT_TRUE(WeaponKeys().empty());
    drop.Fade();
    ASSERT_EQ(Held(305).size(), 1u);
    EXPECT_EQ(WeaponKeys(), std::vector<int>{Held(305)[0].key});  // before any further frame
    // The slot is a copy of the tab's template, and draws the item on its own icon.
    engine.Step();
    for (economy::Inventory* tab : engine::GameObject::FindObjectsOfType<economy::Inventory>(true))
        for (const auto& slot : tab->Slots())
            if (slot && slot->key != 0) {
                engine::GameObject* icon = slot->gameObject().FindChild("Icon");
                ASSERT_NE(icon, nullptr);
                EXPECT_TRUE(icon->activeSelf());
                EXPECT_EQ(icon->GetComponent<engine::ui::Image>()->sprite, Held(305)[0].icon);
            }
}

}  // namespace
