#pragma once

#include <cstdint>
#include <vector>

#include "eng/base/ref.h"

namespace eng {

// Pixels in memory, RGBA8 rows from the top. Render textures and captured frames use it;
// the SDL renderer uploads it on first use and again after markDirty().
class Texture : public Ref {
  public:
    static Texture* create(int width, int height);
    bool init(int width, int height);

    int getWidth() const { return width_; }
    int getHeight() const { return height_; }
    std::vector<uint32_t>& pixels() { return pixels_; }
    const std::vector<uint32_t>& pixels() const { return pixels_; }
    // Bumped whenever the pixels change, so cached uploads know to refresh.
    unsigned getVersion() const { return version_; }
    void markDirty() { ++version_; }

  protected:
    friend class Factory;
    Texture() = default;

  private:
    int width_ = 0, height_ = 0;
    std::vector<uint32_t> pixels_;
    unsigned version_ = 0;
};

}  // namespace eng
