/*
 * Sizes a texture's pixel store, rejecting non-positive dimensions before any member changes.
 */
#include "eng/render/texture.h"

namespace eng {

Texture* Texture::create(int width, int height) { return createAndInit<Texture>(width, height); }

bool Texture::init(int width, int height) {
    if (width <= 0 || height <= 0) return false;
    width_ = width;
    height_ = height;
    // Widened before multiplying, so large sizes cannot overflow int.
    pixels_.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0u);
    markDirty();
    return true;
}

}  // namespace eng
