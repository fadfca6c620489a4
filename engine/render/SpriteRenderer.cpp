/*
 * Loads a sprite's settings, puts it in the world's drawing while enabled, and draws its picture
 * at the object's transform, with a second pass of light on top while a flash is active.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/Transform.h"
#include "engine/content/ContentReader.h"
#include "engine/render/Renderer.h"

namespace engine {

void SpriteRenderer::Load(const ContentReader& reader) {
    sprite_ = reader.GetName("sprite", "picture", sprite_);
    color = reader.GetColor("color", color);
    // Read after the colour, so a separate alpha overrides the one given in it.
    if (reader.Has("alpha")) color.a = reader.GetFloat("alpha", color.a);
    sortingOrder = reader.GetInt(reader.Has("sortingOrder") ? "sortingOrder" : "order", sortingOrder);
    flipX = reader.GetBool("flipX", flipX);
    flipY = reader.GetBool("flipY", flipY);
    rotate = reader.GetBool("rotate", rotate);
}

void SpriteRenderer::OnEnable() { ShowInWorld(); }

void SpriteRenderer::OnDisable() { HideFromWorld(); }

void SpriteRenderer::DrawWorld(Renderer& renderer) {
    if (sprite_.empty()) return;
    const Transform& t = transform();
    const float angle = rotate ? t.rotation() : 0.0f;
    if (!renderer.DrawSprite(sprite_, t.position(), t.lossyScale(), angle, color, flipX, flipY) || flash <= 0.0f)
        return;
    // A flash of 0.5 on a sprite with alpha 0.5 gives this pass an alpha of 0.25, so the light
    // fades along with the sprite.
    const float light = flash > 1.0f ? 1.0f : flash;
    renderer.DrawSprite(sprite_, t.position(), t.lossyScale(), angle, {1.0f, 1.0f, 1.0f, light * color.a}, flipX, flipY,
                        true);
}

}  // namespace engine
