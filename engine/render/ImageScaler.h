#pragma once
// Good-quality resampling of pictures, done once per size so the software renderer can
// blit sprites unscaled every frame. Filtering happens in premultiplied alpha, so
// transparent pixels never bleed dark fringes into the edges of a sprite.
#include "engine/assets/Image.h"

namespace engine {

class ImageScaler {
public:
    /// `source` resampled to `width` x `height` pixels (tent filter: bilinear when
    /// enlarging, area-weighted when shrinking), mirrored left-right and/or top-bottom.
    /// Pixels per unit and pivot are copied unchanged (the pivot stays a fraction).
    static Image Scale(const Image& source, int width, int height, bool flipX, bool flipY);
};

}  // namespace engine
