#include "player/Player_Move.h"

#include "engine/GameObject.h"
#include "engine/content/ContentReader.h"

namespace player {

void Player_Move::Load(const engine::ContentReader& r) { weaponPath_ = r.GetString("weapon", weaponPath_); }

void Player_Move::Awake() { weapon = gameObject().FindChild(weaponPath_); }

}  // namespace player
