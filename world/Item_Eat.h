#pragma once
// Life of one field drop on the ground: the throw when it appears, the 1.2 s before it can
// be picked up, the pickup request (room test, hand-over, the hop and fade), the 3 s pause
// after a refusal for lack of room and the 180 s despawn.
#include <cstdint>
#include <string>

#include "engine/Component.h"
#include "engine/content/Link.h"
#include "engine/Coroutine.h"
#include "engine/Object.h"

namespace engine {
class GameObject;
class Rigidbody2D;
}  // namespace engine

namespace world {

class Item_Eat : public engine::ComponentOf<Item_Eat> {
public:
    /// Seconds from creation until the pickup trigger turns on.
    static constexpr float kArmDelay = 1.2f;
    /// Seconds from creation until an uncollected drop fades away.
    static constexpr float kDespawnDelay = 180.0f;
    /// Seconds the pickup trigger's collider stays off after a refusal.
    static constexpr float kFullWait = 3.0f;
    /// Seconds of the fade-out before the drop is destroyed.
    static constexpr float kFadeTime = 0.3f;

    /// JSON: "aura" (path of the glow child under this object; "aura" by default).
    void Load(const engine::ContentReader& reader) override;
    /// Takes the rigid body, schedules the despawn, throws the drop and starts arming.
    void Start() override;

    /// Free room of the bag tab that would hold `itemNum` (slot_0..slot_3 of SlotCheck,
    /// counted afresh); 0 for numbers outside 100..1399, coins included.
    static std::int32_t Check(std::int32_t itemNum);

    /// The pickup request, made by whoever touches the pickup trigger (the character's
    /// body, the pet). Collects the drop when it fits, else refuses with "inventoryFull".
    void Fade();
    /// Starts the fade-out (the 180 s despawn).
    void Fades();

    /// True while the pickup trigger (first child) is active, i.e. the drop is armed.
    bool armed() const;
    /// True while the pickup trigger's collider is switched off after a refusal.
    bool waitingFull() const { return waitingFull_; }

    /// The glow sprite object (the same one Item_Drop tints).
    engine::Link<> aura{"aura"};
    /// True until the drop has been collected.
    bool sw = true;
    /// The drop's rigid body, taken when the drop starts.
    engine::Ref<engine::Rigidbody2D> rigidbody2D;

private:
    engine::Task Arming();
    engine::Task WaitFull();
    engine::Task FadeOut();
    engine::GameObject* Trigger() const;

    bool fading_ = false;       // one fade-out at a time
    bool waitingFull_ = false;  // the no-room pause is running
};

}  // namespace world
