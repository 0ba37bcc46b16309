// What the renderer hands out of a frame drawn offscreen: single pixels and PNG screenshots.
#include <png.h>

#include <cstdio>
#include <string>

#include "eng/render/sdl_renderer.h"
#include "eng/render/texture.h"
#include "eng/scene/sprite_frame.h"

namespace eng {
namespace {

// An ARGB8888 surface as an RGBA PNG. Tests and scripts write many screenshots: the fastest zlib
// level with one cheap row filter takes a fraction of the default's time for a somewhat larger file.
bool writePng(SDL_Surface* surface, const std::string& path) {
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info || setjmp(png_jmpbuf(png)) != 0) {
        // Not made, or libpng reported an error (and has printed it).
        png_destroy_write_struct(&png, &info);
        std::fclose(file);
        return false;
    }
    png_init_io(png, file);
    png_set_compression_level(png, 1);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_SUB);
    png_set_IHDR(png, info, static_cast<png_uint_32>(surface->w), static_cast<png_uint_32>(surface->h), 8,
                 PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_BASE,
                 PNG_FILTER_TYPE_BASE);
    png_write_info(png, info);
#if SDL_BYTEORDER == SDL_BIG_ENDIAN
    png_set_swap_alpha(png);  // ARGB8888 words are A, R, G, B bytes in memory
#else
    png_set_bgr(png);  // ARGB8888 words are B, G, R, A bytes in memory
#endif
    const auto* pixels = static_cast<png_const_bytep>(surface->pixels);
    for (int y = 0; y < surface->h; ++y)
        png_write_row(png, pixels + static_cast<ptrdiff_t>(y) * surface->pitch);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return std::fclose(file) == 0;
}

}  // namespace

// --- output ---------------------------------------------------------------------------------

Color4B SdlRenderer::readPixel(int x, int y) const {
    if (!surface_ || x < 0 || y < 0 || x >= surface_->w || y >= surface_->h) return Color4B(0, 0, 0, 0);
    const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(surface_->pixels) +
                                                        y * surface_->pitch);
    const uint32_t p = row[x];
    return Color4B(static_cast<uint8_t>(p >> 16), static_cast<uint8_t>(p >> 8), static_cast<uint8_t>(p),
                   static_cast<uint8_t>(p >> 24));
}

bool SdlRenderer::savePng(const std::string& path) const {
    if (!surface_) {
        std::fprintf(stderr, "render: screenshots are taken offscreen; this renderer draws into a window\n");
        return false;
    }
    if (!writePng(surface_, path)) {
        std::fprintf(stderr, "render: cannot write %s\n", path.c_str());
        return false;
    }
    return true;
}

}  // namespace eng
