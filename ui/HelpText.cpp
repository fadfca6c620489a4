#include "ui/HelpText.h"

#include "core/PlayerLanguage.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/render/Renderer.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace ui {
namespace {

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

std::string_view HelpText::Page(bool korean) {
    return korean ? kKorean : kEnglish;
}

void HelpText::Start() {
    auto* label = GetComponent<engine::ui::Text>();
    if (!label) return;
    label->text = std::string(Page(core::PlayerLanguage::IsKorean()));
    auto* rect = GetComponent<engine::ui::RectTransform>();
    const std::optional<engine::Rect> shown = engine::ui::RectTransform::ScreenRect(gameObject());
    if (!rect || !shown || shown->w <= 0.0f) return;
    const engine::Vec2 page =
        engine::Engine::Current().renderer().MeasureTextBlock(label->text, label->Style(label->color), shown->w);
    // The height beyond the anchors' span is the whole height of a rect anchored to one edge.
    rect->sizeDelta.y += page.y + kBottomPadding - shown->h;
}

}  // namespace ui
