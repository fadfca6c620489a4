/*
 * Draws one tip when the label awakes and shows it in the player's language after "TIP ". Fill
 * copies the two fixed tables into the `korean` and `english` lists, and one index serves both, so
 * a row must hold the same tip in each table. Shown builds the text for a given index straight
 * from the tables.
 */
#include "ui/Tip.h"

#include "core/PlayerLanguage.h"
#include "core/Random.h"
#include "engine/GameObject.h"
#include "engine/ui/Text.h"

namespace ui {
namespace {

// Needs `kCount` rows: more would not compile, and fewer would leave null pointers for Fill to
// build strings from. The help hint fills three rows, which gives it three chances in the draw.
constexpr const char* kKorean[Tip::kCount] = {
    "아이템 등급은 레어>에픽>유니크>레전드리>신화>파멸 입니다",
    "몬스터 레벨 240 부터 장비아이템 대신 고급주문서를 드랍합니다",
    "반지의 스킬데미지는 곱연산 적용입니다",
    "데이터를 유지를위해 앱을 삭제하기 전에 클라우드 저장을 해주세요",
    "아이템판매는 대장장이가 담당합니다",
    "궁금한 내용은 도움말을 확인해주세요",
    "궁금한 내용은 도움말을 확인해주세요",
    "궁금한 내용은 도움말을 확인해주세요",
};

constexpr const char* kEnglish[Tip::kCount] = {
    "Item level is Rare > Epik > Unique > Legendary > Mythic > Ruin",
    "Monster level 240 or higher, drop the Advanced scroll instead of equipment items",
    "The skill damage of the ring is multiplicative",
    "Please save the cloud before deleting the app to keep the data",
    "The blacksmith is responsible for selling items",
    "Check out the help for any questions",
    "Check out the help for any questions",
    "Check out the help for any questions",
};

}  // namespace

void Tip::Fill() {
    korean.assign(std::begin(kKorean), std::end(kKorean));
    english.assign(std::begin(kEnglish), std::end(kEnglish));
}

std::string Tip::Shown(int index, bool inKorean) {
    // An index out of range gives an empty text, without the prefix.
    if (index < 0 || index >= kCount) return {};
    return std::string("TIP ") + (inKorean ? kKorean[index] : kEnglish[index]);
}

void Tip::Awake() {
    // Must come before the draw, which takes its bound from the filled list.
    Fill();
    // The list's length is the exclusive upper bound of the draw.
    const int index = core::Random::RangeExclusive(0, static_cast<int>(korean.size()));
    const std::string& text =
        core::PlayerLanguage::Pick(korean[static_cast<std::size_t>(index)], english[static_cast<std::size_t>(index)]);
    if (auto* label = GetComponent<engine::ui::Text>()) label->text = "TIP " + text;
}

}  // namespace ui
