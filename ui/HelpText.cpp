/*
 * Builds the help page as one string and puts it into the text of the same object. Controls walks
 * the bindings table once per device, appending a block each time with the device in use first,
 * and closes with a note on the menus; Page adds the fixed game notes in the same language.
 * OnEnable repeats all this at each showing, so a change of language, bindings or device appears
 * when the page is next opened.
 */
#include "ui/HelpText.h"

#include "core/Bindings.h"
#include "core/PlayerLanguage.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/render/Renderer.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/TextPage.h"
#include "ui/Prompts.h"

namespace ui {
namespace {

// The notes have the same headings and figures in both languages, so a changed limit must be
// changed in both. The empty last line gives Page its two closing line breaks.
constexpr std::string_view kKorean =
    "[도움말]\n"
    "Miss: 몬스터 또는 플레이어의 회피를 의미합니다\n"
    "스킬해제후 일반공격하는법: 스킬5번슬롯의 스킬을 다른슬롯에 장착하면 일반공격이 가능합니다\n"
    "아이템판매: 아이템은 대장장이에게 판매가 가능합니다\n"
    "일반주문서: 강화주문서90,60,30%, 암흑주문서50%\n"
    "고급주문서: 황금주문서, 파워주문서, 마법주문서, 강철주문서, 플러스주문서\n"
    "\n"
    "[드랍]\n"
    "드랍을 통한 아이템최대등급은 유니크입니다\n"
    "아이템은 필드에서 3분후 사라집니다\n"
    "\n"
    "[스텟 최대치]\n"
    "이동속도 150 %\n"
    "회피율 50 %\n"
    "\n"
    "[추가 최대치]\n"
    "크리티컬데미지 + 100 %\n"
    "스킬데미지 + 75 %\n"
    "추가경험치 + 100 %\n"
    "추가드롭률 + 100 %\n"
    "추가코인 + 100\n"
    "\n";

// Neighbouring literals join with nothing between them, so each line carries its own "\n"; the
// sentence about slot 5 spans two literals and has only one.
constexpr std::string_view kEnglish =
    "[Help] \n"
    "Miss: means the evasion of a monster or player\n"
    "How to attack a general attack after releasing the skill: A normal attack is possible if the skill of "
    "slot # 5 is attached to another slot\n"
    "Item Sales: Items can be sold to the Blacksmith\n"
    "Normal Scroll: Enchant Scroll 90,60,30%, Dark Scroll 50%\n"
    "Advance Scroll: Gold Scroll, Power Scroll, Magic Scroll, Steel Scroll, Plus Scroll\n"
    "\n"
    "[Drop]\n"
    "The maximum item rating through drop is unique.\n"
    "Items disappear from the field after 3 minutes\n"
    "\n"
    "[Max Stat]\n"
    "Movement speed 150%\n"
    "Escape rate 50%\n"
    "\n"
    "[Additional maximum]\n"
    "Critical Damage + 100%\n"
    "Skill Damage + 75%\n"
    "Additional Experience + 100%\n"
    "Add drop rate + 100%\n"
    "Additional coin + 100\n"
    "\n";

}  // namespace

// Reads the table afresh on each call and keeps no result, so the text is as current as the call.
std::string HelpText::Controls(bool korean) {
    const core::Bindings& table = core::Bindings::Current();
    const auto what = [korean](const core::Binding& b) { return korean ? b.what_K : b.what_E; };
    std::string out;
    // One block per device: a line per action it can do, the menu bar's on one line.
    const auto block = [&](const char* heading, auto&& how) {
        out += heading;
        out += "\n";
        std::string menus;
        std::size_t menusAt = std::string::npos;  // where the first menu button comes in the table
        for (const core::Binding& b : table.table()) {
            // A row is skipped when it is not meant for the help, or when `how` returns an empty
            // string because this device has nothing to show for it.
            if (!b.help) continue;
            const std::string way = how(b);
            if (way.empty()) continue;
            if (!b.menu) {
                out += what(b) + ": " + way + "\n";
                continue;
            }
            // An offset is kept because later actions may still be appended after this point.
            // Until the insert below, `out` grows only at its end, so the offset stays right.
            if (menusAt == std::string::npos) menusAt = out.size();
            menus += (menus.empty() ? "" : ", ") + what(b) + " " + way;
        }
        // Puts the collected menu line where the first menu button came in the table. With no menu
        // buttons menusAt is still npos, and inserting there would throw, hence the test.
        if (!menus.empty()) out.insert(menusAt, (korean ? "메뉴: " : "Menus: ") + menus + "\n");
        out += "\n";
    };
    const auto keyboard = [&] {
        block(korean ? "[조작법: 키보드]" : "[Controls: keyboard]",
              [&](const core::Binding& b) { return table.KeysText(b.action); });
    };
    const auto gamepad = [&] {
        block(korean ? "[조작법: 게임패드]" : "[Controls: gamepad]", [&](const core::Binding& b) {
            // The buttons as the pad in use labels them.
            std::string buttons = Prompts::All(b, Prompts::Device::Gamepad, Prompts::PadLayout());
            // The left stick walks and enters portals, with any buttons bound to them too.
            const bool stick = b.action == core::Action::WalkLeft || b.action == core::Action::WalkRight ||
                               b.action == core::Action::Up;
            // With no buttons bound the line reads "left stick" alone, otherwise "left stick, "
            // and the buttons. The std::string around the separator is needed because two
            // character pointers cannot be added.
            if (stick)
                buttons = (korean ? "왼쪽 스틱" : "left stick") + std::string(buttons.empty() ? "" : ", ") + buttons;
            // The menu bar's buttons have no gamepad button; the pad reaches them with the d-pad.
            return b.menu ? std::string() : buttons;
        });
    };
    const auto touch = [&] {
        // Menu rows are left out here; the closing note tells how to reach them by tapping or
        // clicking.
        block(korean ? "[조작법: 터치와 마우스]" : "[Controls: touch and mouse]", [&](const core::Binding& b) {
            return b.menu ? std::string() : korean ? b.touch_K : b.touch_E;
        });
    };
    // The device in use comes first.
    switch (Prompts::Now()) {
        // The comma operator runs the calls from left to right, and each appends to `out`, so this
        // order is the order on the page.
        case Prompts::Device::Gamepad: gamepad(), keyboard(), touch(); break;
        case Prompts::Device::Touch: touch(), keyboard(), gamepad(); break;
        case Prompts::Device::Keyboard: keyboard(), gamepad(), touch(); break;
    }
    if (korean)
        out +=
            "메뉴: 메뉴 막대의 버튼을 누르세요. 가방의 칸에 마우스를 올리면 아이템 정보가 보이고, 누르면 열립니다.\n\n";
    else
        out +=
            "Menus: tap their buttons on the menu bar. Rest the mouse on a bag slot to see the item, click to open it.\n\n";
    return out;
}

// Both parts end with an empty line, so they join without a separator.
std::string HelpText::Page(bool korean) { return Controls(korean) + std::string(korean ? kKorean : kEnglish); }

// Without a text on the object nothing happens; without a rectangle the text is set but not
// fitted.
void HelpText::OnEnable() {
    auto* label = GetComponent<engine::ui::Text>();
    if (!label) return;
    label->text = Page(core::PlayerLanguage::IsKorean());
    auto* rect = GetComponent<engine::ui::RectTransform>();
    if (!rect) return;
    // The page's height from the text, whatever height it had when last shown.
    rect->sizeDelta.y = 0.0f;
    // Must come after the new text is set, or the height would be that of the old page.
    TextPage::FitHeight(gameObject());
}

}  // namespace ui
