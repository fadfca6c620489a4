#pragma once
// What the shop may ask of the character (player::Player, which sits above the shop in
// the order of the folders): to redraw itself after the body change, and to bring a pet
// bought into the world at once.
#include "engine/Math.h"

namespace economy {

class ShopCustomer {
public:
    /// The record's look changed (`playerImage`): show the boy or the girl now.
    virtual void LookChanged() = 0;
    /// Pet `index` (0 to 2) was bought: make it appear at `at` (world units).
    virtual void PetBought(int index, engine::Vec2 at) = 0;
    /// Where the character stands (world units), where a pet bought appears.
    virtual engine::Vec2 CustomerPosition() const = 0;

protected:
    ~ShopCustomer() = default;
};

}  // namespace economy
