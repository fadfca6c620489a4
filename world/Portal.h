#pragma once
// A portal's trigger area: the character's body standing in it with the stick held up
// travels through the map's portal of this object's name; a refusal (level too low) keeps
// the portal quiet for 3 s, so its notice repeats at most every 3 s. In an event map every
// portal leads back to the record's map. After a journey the character stands in the
// destination portal with the up input still held: no portal takes it again until that
// input has been released or the character has left the portal.
#include <cstdint>

#include "engine/Component.h"
#include "engine/Coroutine.h"

namespace world {

/// Whoever may travel through a portal (the character's mover, on the body's parent): asked
/// each step its body stands in a portal.
class PortalTraveller {
public:
    /// True while it asks to go through (the stick held up while standing, and not the up
    /// still held from the last journey).
    virtual bool WantsToTravel() const = 0;
    /// A journey has started: the up input that asked for it must be released before the
    /// next one.
    virtual void Travelling() = 0;
    /// Its body left a portal's area (a body switched off by a fade has not walked out).
    virtual void LeftPortal() = 0;

protected:
    ~PortalTraveller() = default;
};

class Portal : public engine::ComponentOf<Portal> {
public:
    /// Seconds a portal stays quiet after a refused travel.
    static constexpr float kRefusedWait = 3.0f;
    /// Name of the character's body object, the only collider a portal answers.
    static constexpr const char* kBodyName = "Body";

    void OnTriggerStay2D(engine::Collider2D& other) override;
    /// The same test on first contact, so a body that arrives already standing with the stick
    /// up does not wait for the next step.
    void OnTriggerEnter2D(engine::Collider2D& other) override { OnTriggerStay2D(other); }
    /// The character walked out of the portal: the up still held from its last journey may
    /// take it through the next one.
    void OnTriggerExit2D(engine::Collider2D& other) override;

    /// True while the portal is busy (travelling) or quiet after a refusal.
    bool sw = false;

private:
    engine::Task Quiet();
    /// The traveller above `body` (its own object or a parent), found again only when one of
    /// them has changed since the last look: the body stands in the portal on every step.
    PortalTraveller* TravellerOf(const engine::GameObject& body);

    engine::Ref<engine::GameObject> body_;
    std::uint64_t bodyChanges_ = 0;
    PortalTraveller* traveller_ = nullptr;  // valid while body_ and bodyChanges_ hold
};

}  // namespace world
