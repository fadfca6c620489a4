#pragma once
// A real headless engine and save for field drops: the record and item list of a new
// character, the caps, the free-room counter and the information line, a floor, and the
// drop template built from content/prefabs/item_drop.json under an inactive holder, as a
// monster keeps it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../persistence/SaveFixture.h"
#include "economy/SlotCheck.h"
#include "engine/GameObject.h"
#include "engine/content/ContentReader.h"
#include "engine/content/SceneLoader.h"
#include "engine/physics/BoxCollider2D.h"
#include "items/ItemIcons.h"
#include "persistence/MaxCount.h"
#include "ui/InfoText.h"
#include "world/Item_Drop.h"
#include "world/Item_Eat.h"
#include "world/WorldLayers.h"
#include "world/WorldSetup.h"

class DropTest : public SaveTest {
protected:
    void SetUp() override {
        SaveTest::SetUp();
        world::ConfigureWorldLayers(engine.physics());
        world::RegisterDrops(engine);
        items::RegisterItemIcons(engine.assets());
        persistence::Database& db = Record();
        db.DataLoad(0);
        Items().DatabaseLoad();
        db.SetSlotCount_0(20);
        db.SetSlotCount_1(20);
        db.SetSlotCount_2(20);
        db.SetSlotCount_3(300);
        engine::GameObject* managers = engine::GameObject::Create("Managers");
        caps = managers->AddComponent<persistence::MaxCount>();
        managers->AddComponent<economy::SlotCheck>();
        info = managers->AddComponent<ui::InfoText>();

        engine::GameObject* floor = engine::GameObject::Create("BottomGround");
        floor->SetLayer(world::kLayerFloor);
        floor->SetTag("Platform");
        floor->transform().SetPosition({0.0f, -3.5f});
        floor->AddComponent<engine::BoxCollider2D>()->SetSize({40.0f, 0.64f});

        engine::GameObject* holder = engine::GameObject::Create("Templates");
        holder->SetActive(false);
        engine::ContentErrors errors;
        const std::string file = "prefabs/item_drop.json";
        nlohmann::json doc = engine::ReadJsonFile(engine::SceneLoader::ContentPath(file), errors);
        engine::ContentReader reader(doc, file, "", errors);
        prefab = engine::SceneLoader::BuildObject(reader, holder, errors);
        reader.ReportUnused();
        ASSERT_TRUE(errors.empty()) << errors.lines().front();
        ASSERT_NE(prefab, nullptr);
        container = engine::GameObject::Create("Drops");
    }

    /// Writes the drop values on the template and clones it, as a dying monster does.
    world::Item_Eat& Drop(int itemNum, int coin = 0, int level = 0, engine::Vec2 at = {0.0f, -2.5f}) {
        auto* values = prefab->GetComponent<world::Item_Drop>();
        values->itemNum = itemNum;
        values->coin = coin;
        values->level = level;
        engine::GameObject* copy = engine::GameObject::Instantiate(*prefab, at, 0.0f, container);
        return *copy->GetComponent<world::Item_Eat>();
    }
    /// Whole 1/60 s frames for `seconds`.
    void Run(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60.0 + 0.5); ++i) engine.Step();
    }
    /// Drops still in the scene (not yet destroyed).
    std::vector<world::Item_Drop*> Live() const {
        std::vector<world::Item_Drop*> out;
        for (world::Item_Drop* d : engine::GameObject::FindObjectsOfType<world::Item_Drop>())
            if (!d->gameObject().destroyPending()) out.push_back(d);
        return out;
    }
    /// Items of the list with this catalogue number.
    std::vector<items::Items> Held(int itemNum) {
        std::vector<items::Items> out;
        for (const items::Items& item : Items().itemList)
            if (item.key != 0 && item.itemNum == itemNum) out.push_back(item);
        return out;
    }
    std::string LastLine() const { return info->queue.empty() ? "" : info->queue.back(); }

    persistence::MaxCount* caps = nullptr;
    ui::InfoText* info = nullptr;
    engine::GameObject* prefab = nullptr;
    engine::GameObject* container = nullptr;
};
