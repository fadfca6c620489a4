#include "player/Player.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "persistence/Database.h"

namespace player {

/// The engine service holding the registered character.
struct Player::Shared {
    engine::Ref<Player> instance;
};

Player* Player::Instance() {
    if (!engine::Engine::HasCurrent()) return nullptr;
    return engine::Engine::Current().Service<Shared>().instance.Get();
}

void Player::Awake() {
    Shared& shared = engine::Engine::Current().Service<Shared>();
    if (Player* current = shared.instance.Get(); current && current != this) {
        // Hidden at once so that the copy never draws or touches anything.
        gameObject().SetActive(false);
        engine::GameObject::Destroy(&gameObject());
        return;
    }
    shared.instance = this;
    engine::GameObject::DontDestroyOnLoad(&gameObject());
    PlayerImage();
}

void Player::Start() { Recover(); }

void Player::Recover() {
    persistence::Database* db = persistence::Database::Instance();
    if (!db || db->Hp() > 0) return;
    db->SetHp(kRecoverHp);
    db->DataSaveSlot("Hp", kRecoverHp);
    db->DataSaving();
    life = true;
}

void Player::PlayerImage() {
    const persistence::Database* db = persistence::Database::Instance();
    const bool boy = !db || db->playerImage == 0;
    if (auto* sprite = GetComponent<engine::SpriteRenderer>()) sprite->SetSprite(boy ? kBoySprite : kGirlSprite);
}

}  // namespace player
