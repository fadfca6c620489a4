#include "art/monsters/MonsterArt.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "art/monsters/MonsterArtShapes.h"
#include "engine/assets/AssetRegistry.h"
#include "engine/assets/Paint.h"

namespace art {

namespace {

using engine::Color;
using engine::Paint;
using engine::Vec2;

/// World height of a size-1 monster picture, units.
constexpr float kBaseHeight = 0.6f;
/// Extra room around a boss for its crown and aura.
constexpr float kBossRoom = 1.25f;
/// Side room of every picture, so squashed and lunging frames stay inside it.
constexpr float kSideRoom = 1.26f;

int Pixels(float units) { return std::max(8, static_cast<int>(std::lround(units * kMonsterPixelsPerUnit))); }

const MonsterShape& ShapeOf(const MonsterLook& look, const BossShape** boss) {
    *boss = FindBossShape(look.shape);
    return FindMonsterShape(*boss ? (*boss)->base : look.shape);
}

/// "idle_1" -> ("idle", 1); a name without a number is frame 0.
std::pair<std::string, int> SplitPose(std::string_view text) {
    const std::size_t cut = text.rfind('_');
    if (cut == std::string_view::npos) return {std::string(text), 0};
    int n = 0;
    for (char ch : text.substr(cut + 1)) {
        if (ch < '0' || ch > '9') return {std::string(text), 0};
        n = n * 10 + (ch - '0');
        if (n > 1000) break;
    }
    return {std::string(text.substr(0, cut)), n};
}

/// Stands in for a kind the table does not know: a grey slime, so the gap is visible but
/// still reads as a monster.
MonsterLook UnknownLook() {
    MonsterLook look;
    look.shape = "slime";
    look.body = Paint::Rgb(0xa8a8b4);
    look.accent = Paint::Rgb(0x5a5a6a);
    look.eye = Paint::Rgb(0x1b1b1b);
    return look;
}

}  // namespace

const MonsterShape& FindMonsterShape(std::string_view name) {
    for (const auto* table : {&BlobShapes(), &CritterShapes(), &BeastShapes(), &FolkShapes()})
        for (const MonsterShape& s : *table)
            if (name == s.name) return s;
    return BlobShapes().front();
}

bool IsKnownMonsterShape(std::string_view name) {
    for (const auto* table : {&BlobShapes(), &CritterShapes(), &BeastShapes(), &FolkShapes()})
        for (const MonsterShape& s : *table)
            if (name == s.name) return true;
    return FindBossShape(name) != nullptr;
}

Vec2 MonsterPictureSize(const MonsterLook& look) {
    const BossShape* boss = nullptr;
    const MonsterShape& shape = ShapeOf(look, &boss);
    const float room = boss ? kBossRoom : 1.0f;
    const float h = kBaseHeight * look.size * room;
    return {h * shape.aspect * kSideRoom, h};
}

engine::Image PaintMonster(const MonsterLook& look, const std::string& pose, int frame) {
    const BossShape* boss = nullptr;
    const MonsterShape& shape = ShapeOf(look, &boss);
    const Vec2 size = MonsterPictureSize(look);
    const int w = Pixels(size.x), h = Pixels(size.y);
    const MonsterPose mp = MonsterPoseNamed(pose, frame);
    const MonsterPalette c = MonsterPalette::From(look.body, look.accent, look.eye);
    const float designWidth = 64.0f * shape.aspect;

    // The creature fills the picture, or for a boss the lower 80 % with room for its crown.
    const float k = boss ? h / kBossRoom / 64.0f : h / 64.0f;
    const Vec2 origin{(w - designWidth * k) * 0.5f, h - 64.0f * k};
    Paint body(w, h);
    MonsterArtPen pen(body, designWidth, mp, k, origin);
    const MonsterHead head = shape.draw(pen, c);
    if (boss) DrawBossCrown(pen, c, *boss, head);
    FinishMonster(body, c, mp.hurt, k);

    engine::Image image;
    if (boss) {
        Paint back(w, h);
        MonsterArtPen auraPen(back, designWidth, mp, k, origin);
        DrawBossAura(auraPen, c);
        back.Draw(body.image(), 0, 0);
        image = back.Take();
    } else {
        image = body.Take();
    }
    // The ground line of the picture sits where the template's collider ends, so the
    // creature stands on the floor it collides with.
    image.pivotY = std::clamp(kMonsterFeetBelowOrigin * look.size / size.y, 0.0f, 1.0f);
    image.pixelsPerUnit = kMonsterPixelsPerUnit;
    return image;
}

void RegisterMonsterArt(engine::AssetRegistry& assets, MonsterLooks looks) {
    assets.RegisterImage("Monster/*", [find = looks.monster](const std::string& name) {
        // "Monster/<Kind>/<pose>_<n>"
        const std::string_view rest = std::string_view(name).substr(std::string_view("Monster/").size());
        const std::size_t slash = rest.find('/');
        const std::string_view kindName = rest.substr(0, slash);
        const auto [pose, frame] =
            SplitPose(slash == std::string_view::npos ? std::string_view("idle_0") : rest.substr(slash + 1));
        const std::optional<MonsterLook> look = find ? find(kindName) : std::nullopt;
        return PaintMonster(look ? *look : UnknownLook(), pose, frame);
    });
    assets.RegisterImage("MonsterAttack/*", [find = looks.attack](const std::string& name) {
        // "MonsterAttack/<Boss>/<n>_<frame>"
        const std::string_view rest = std::string_view(name).substr(std::string_view("MonsterAttack/").size());
        const std::size_t slash = rest.find('/');
        const std::string_view bossName = rest.substr(0, slash);
        const auto [index, frame] =
            SplitPose(slash == std::string_view::npos ? std::string_view("0_0") : rest.substr(slash + 1));
        int n = 0;
        for (char ch : index) n = (ch >= '0' && ch <= '9' && n < 100) ? n * 10 + (ch - '0') : n;
        const auto known = find ? find(bossName, n) : std::nullopt;
        BossAttackLook look;
        if (known) look = known->first;
        else look.color = Paint::Rgb(0xff7040);
        engine::Image image = PaintBossAttack(look, frame);
        // The picture sits where the hit box is (pivot measured from the bottom).
        if (known && look.size.y > 0.0f) image.pivotY = 0.5f - known->second / look.size.y;
        return image;
    });
}

}  // namespace art
