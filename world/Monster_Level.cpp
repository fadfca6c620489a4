/*
 * Writes the level into the label once, at start; without a label, or a Monster here or above, the
 * text stays untouched.
 */
#include "world/Monster_Level.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/render/WorldText.h"
#include "world/Monster.h"

namespace world {

void Monster_Level::Start() {
    if (!text) text = GetComponent<engine::WorldText>();
    const Monster* m = gameObject().GetComponentInParent<Monster>();
    if (engine::WorldText* t = text.Get(); t && m) t->text = "Lv." + std::to_string(m->lv);
}

}  // namespace world
