#pragma once
// Registration of items/panel/ with a fresh engine, in two parts: the item detail panel and
// the equipment view (their components; the dump sections "itemPanel" and "equipment"; the
// development setter `set itemPanel.give.<itemNum> <count>` that gives the character an
// item), and the enchanting, grade upgrade, power-up and magic panels (their components and
// dump section).
namespace engine {
class Engine;
}

namespace items {

/// Registers both parts with `engine`.
void RegisterItemPanels(engine::Engine& engine);
void RegisterDetailPanel(engine::Engine& engine);
void RegisterEnchantPanels(engine::Engine& engine);

}  // namespace items
