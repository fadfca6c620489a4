#include "player/Player_Weapon.h"

#include "engine/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "items/ItemType.h"
#include "items/WornItems.h"
#include "persistence/ItemDatabase.h"

namespace player {

void Player_Weapon::Start() { sprite = GetComponent<engine::SpriteRenderer>(); }

void Player_Weapon::Update() {
    engine::SpriteRenderer* renderer = sprite.Get();
    if (!renderer) return;
    const persistence::ItemDatabase* store = persistence::ItemDatabase::Instance();
    // Read from the list, not the equipment view: the view only lives while the bag shows.
    const items::Items* weapon = store ? items::WornItem(store->itemList, items::ItemType::Weapon) : nullptr;
    renderer->SetSprite(weapon ? weapon->icon : std::string{});
}

}  // namespace player
