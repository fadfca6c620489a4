#pragma once
// What the item panels may ask of the bag. The bag's slots open the panels, so the bag sits
// above them in the order of the folders; after an action changes the item list the panels
// refill its tabs, and the return scroll closes it, through these two small interfaces.
namespace items {

/// One tab of the bag (economy::Inventory).
class BagTab {
public:
    /// Refills the tab's slots from the item list.
    virtual void Refill() = 0;

protected:
    ~BagTab() = default;
};

/// The bag window (economy::InventoryPanel).
class BagWindow {
public:
    /// Hides the bag.
    virtual void Close() = 0;

protected:
    ~BagWindow() = default;
};

}  // namespace items
