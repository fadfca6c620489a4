/*
 * Wires the bag's tab bar to the shared TabStrip steps and keeps id, which SlotPanel reads,
 * changing it only when TabStrip::Show accepts the number.
 */
#include "economy/Tab.h"

#include "economy/TabStrip.h"
#include "engine/content/ContentReader.h"

namespace economy {

void Tab::Load(const engine::ContentReader& r) {
    r.GetLinks("tab", tab);
    r.GetLinks("tabPanel", tabPanel);
}

void Tab::Start() {
    TabStrip::Hook(*this, tab, [this](int number) { TabClick(number); });
    TabClick(0);
}

void Tab::PanelReset() { TabStrip::Reset(tab, tabPanel); }

void Tab::TabClick(int number) {
    if (TabStrip::Show(tab, tabPanel, number)) id = number;
}

}  // namespace economy
