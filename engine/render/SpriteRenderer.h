#pragma once
// Draws a named picture at its object's transform. Negative x scale (of the object or a
// parent) mirrors it, which is how characters face left.
#include <string>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/render/WorldDrawable.h"

namespace engine {

class SpriteRenderer : public ComponentOf<SpriteRenderer>, public WorldDrawable {
public:
    /// Reads "sprite", "color" ("#rrggbbaa"), "alpha", "order" (or "sortingOrder"),
    /// "flipX", "flipY" and "rotate".
    void Load(const ContentReader& reader) override;
    void OnEnable() override;
    void OnDisable() override;

    /// Asset name of the picture ("Controller/Player_B").
    const std::string& sprite() const { return sprite_; }
    void SetSprite(const std::string& assetName) { sprite_ = assetName; }

    /// Tint multiplied into the picture; its alpha fades the sprite.
    Color color = Color::White();
    /// A flash of light over the picture, 0 (none) to 1 (its own colours added once more).
    float flash = 0.0f;
    /// Higher orders draw on top.
    int sortingOrder = 0;
    bool flipX = false;
    bool flipY = false;
    /// Turns the picture with the object's rotation. Off by default: most sprites stay
    /// upright, and the software renderer must rotate per frame.
    bool rotate = false;

    int drawOrder() const override { return sortingOrder; }
    void DrawWorld(Renderer& renderer) override;

private:
    std::string sprite_;
};

}  // namespace engine
