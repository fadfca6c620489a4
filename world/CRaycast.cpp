#include "world/CRaycast.h"

#include "economy/InventoryPanel.h"
#include "economy/ShopTab.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Renderer.h"
#include "engine/ui/EventSystem.h"
#include "run/GameManager.h"
#include "ui/PanelManager.h"
#include "world/WorldLayers.h"

namespace world {
namespace {

bool ShowPanel(const char* name) {
    ui::PanelManager* panels = ui::PanelManager::Instance();
    if (panels && panels->ClickPanel(name)) return true;
    engine::Log::Info(std::string("CRaycast: no panel ") + name + " in this scene");
    return false;
}

}  // namespace

void CRaycast::Update() {
    engine::Engine& e = engine::Engine::Current();
    for (const engine::PointerEvent& event : e.input().pointerEvents()) {
        // The primary touch: the mouse or the first finger.
        if (event.kind != engine::PointerEvent::Kind::Up || event.id > 1) continue;
        if (e.events().IsOverUi(event.position)) continue;
        Tap(event.position);
    }
}

bool CRaycast::Tap(engine::Vec2 screen) {
    engine::Engine& e = engine::Engine::Current();
    const engine::Vec2 world = e.renderer().ScreenToWorld(screen);
    // The view is orthographic, so the ray from the camera through the point meets exactly
    // the colliders that contain the point; the nearest is the first one found there.
    engine::Collider2D* hit =
        e.physics().OverlapPoint(world, engine::LayerBit(kLayerBuilding), engine::QueryTriggerInteraction::Collide);
    if (!hit || &hit->gameObject() != &gameObject()) return false;
    e.input().NotePointerTaken();
    Act();
    return true;
}

bool CRaycast::Act() {
    const std::string& name = gameObject().name();
    if (name == "Enchant") {
        economy::InventoryPanel* bag = economy::InventoryPanel::Instance();
        if (!bag) return false;
        bag->OpenInventoryClick();
        if (run::GameManager* game = run::GameManager::Instance()) game->npcEnchant = true;
        return true;
    }
    if (name == "Potion") {
        economy::ShopTab* shop = economy::ShopTab::Instance();
        if (!shop) return ShowPanel(kShopPanel);
        shop->PotionClick();
        return true;
    }
    // The boss raid and the golden temple bring their panels with them; until a panel is in
    // the scene its building only notes the tap in the log.
    if (name == "BossRaid") return ShowPanel(kBossRaidPanel);
    if (name == "GoldenTemple") return ShowPanel(kGoldenTemplePanel);
    return false;
}

}  // namespace world
