#pragma once
// The steps the bag's and the shop's tab bars share. Each bar is a list of tab buttons and a
// list of pages; the shown tab's button picture turns fully transparent (the tab art behind
// shows through), the others stay opaque white, and only the shown tab's page is active.
// The number in a tab button's name is its tab number.
#include <functional>
#include <vector>

#include "engine/Component.h"
#include "engine/content/Link.h"

namespace economy {

class TabStrip {
public:
    using Links = std::vector<engine::Link<>>;

    /// Hooks every tab button to `click` with its tab number (the digits of its name, or its
    /// place in the list for a name without digits), for as long as `owner` lives.
    static void Hook(const engine::Component& owner, const Links& tabs, const std::function<void(int)>& click);
    /// Hides every page and makes every tab button picture opaque white.
    static void Reset(const Links& tabs, const Links& pages);
    /// Reset, then shows tab `number`: its picture transparent, its page active. False, and
    /// nothing changed, for a number with no page.
    static bool Show(const Links& tabs, const Links& pages, int number);
};

}  // namespace economy
