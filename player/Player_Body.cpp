#include "player/Player_Body.h"

#include "engine/content/ContentReader.h"

namespace player {

void Player_Body::Load(const engine::ContentReader& r) {
    damage = r.GetBool("damage", damage);
    eat = r.GetBool("eat", eat);
}

}  // namespace player
