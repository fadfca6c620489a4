#pragma once
// The button on one equipment position: opens the item detail panel for the item worn
// there (nothing while the position is empty). The position number is the digits of the
// object's name ("Equip_3" is position 3).
#include "engine/Component.h"

namespace items {

class EquipSelect : public engine::ComponentOf<EquipSelect> {
public:
    void Awake() override;
    /// Opens the panel for the worn item of this position.
    void Click();
    /// The position number from the object's name; -1 without digits.
    int Position() const;

private:
};

}  // namespace items
