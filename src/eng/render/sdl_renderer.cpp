/*
 * Records sprites, labels and shapes as commands in output pixels, then plays them back through
 * SDL in endFrame. The draw calls put view_ in front of the node's transform and reach commands_
 * through addCommand; commands refer to vertices_ and clipRects_ by index, so sorting them by z
 * breaks nothing. Pictures are made on demand and kept in caches, which are trimmed or emptied
 * only once no recorded command can still point at their textures. A render target shares the same
 * command list: popTarget draws its own tail of the list at once and removes it. Pushes and pops
 * of clips and targets must balance.
 */
#include "eng/render/sdl_renderer.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "eng/render/art_rules.h"
#include "eng/render/font_cache.h"
#include "eng/render/procedural_art.h"
#include "eng/render/texture.h"
#include "eng/runtime/event_dispatcher.h"
#include "eng/scene/label.h"
#include "eng/scene/sprite.h"
#include "eng/scene/sprite_frame.h"

namespace eng {
namespace {

// Pictures are kept this many frames after their last use, then dropped.
constexpr unsigned long kKeepFrames = 300;
// Eviction runs only on multiples of this, so a picture can outlive kKeepFrames: one last used in
// frame 100 is past its limit after frame 400, but goes at frame 480.
constexpr unsigned long kEvictEvery = 120;
// Limits both sides of rasterised art and text. Art that would be larger is drawn with fewer
// pixels and stretched when it is copied to its destination.
constexpr int kMaxTextureSide = 4096;

// Straight-alpha RGBA32 bytes to the output's ARGB8888 words, so copies need no conversion.
std::vector<uint32_t> toArgb(const std::vector<uint32_t>& rgba) {
    // Bytes are taken in memory order, so the result does not depend on the machine's endianness.
    // The bytes 11 22 33 44 (hex; r, g, b, a) become the word 0x44112233.
    std::vector<uint32_t> out(rgba.size());
    for (size_t i = 0; i < rgba.size(); ++i) {
        uint8_t b[4];
        std::memcpy(b, &rgba[i], 4);
        out[i] = (uint32_t{b[3]} << 24) | (uint32_t{b[0]} << 16) | (uint32_t{b[1]} << 8) | b[2];
    }
    return out;
}

// Works on the same byte order as toArgb and leaves alpha alone, so the result can go through
// upload like any other picture. Pure red gives 0.299 * 255 = 76.2, hence 76 in all three
// channels; the weights add up to 1, so white stays at 255.
std::vector<uint32_t> greyed(const std::vector<uint32_t>& rgba) {
    std::vector<uint32_t> out(rgba.size());
    for (size_t i = 0; i < rgba.size(); ++i) {
        uint8_t b[4];
        std::memcpy(b, &rgba[i], 4);
        // Luma weights, as a grey-scale shader uses them.
        const auto y = static_cast<uint8_t>(std::lround(0.299 * b[0] + 0.587 * b[1] + 0.114 * b[2]));
        b[0] = b[1] = b[2] = y;
        std::memcpy(&out[i], b, 4);
    }
    return out;
}

std::map<std::string, std::string> stringParams(const ValueMap& params) {
    std::map<std::string, std::string> out;
    for (const auto& [k, v] : params) out[k] = v.asString();
    return out;
}

// The pixel rectangle of a content rectangle under a transform without rotation or skew.
SDL_FRect axisAlignedRect(const AffineTransform& m, const Rect& r) {
    // The view has a negative d, so the content's lower edge normally maps to the larger output y.
    // Taking the minimum and the absolute difference keeps width and height non-negative for
    // mirrored transforms too.
    const float x0 = m.a * r.getMinX() + m.tx, x1 = m.a * r.getMaxX() + m.tx;
    const float y0 = m.d * r.getMinY() + m.ty, y1 = m.d * r.getMaxY() + m.ty;
    return SDL_FRect{std::min(x0, x1), std::min(y0, y1), std::fabs(x1 - x0), std::fabs(y1 - y0)};
}

SDL_Vertex vertex(Vec2 p, SDL_Color c, float u, float v) {
    SDL_Vertex out;
    out.position = SDL_FPoint{p.x, p.y};
    out.color = c;
    out.tex_coord = SDL_FPoint{u, v};
    return out;
}

}  // namespace

// The cached textures must go first: SDL_DestroyRenderer frees the textures that belong to it,
// which would leave the caches with dangling pointers.
SdlRenderer::~SdlRenderer() {
    releaseAll();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
}

// No recorded command may be played back after this, since commands hold bare texture pointers.
// That is why handleDeviceReset waits for the end of a running frame.
void SdlRenderer::releaseAll() {
    for (auto& [key, e] : frameCache_) {
        if (e.texture) SDL_DestroyTexture(e.texture);
        if (e.grey) SDL_DestroyTexture(e.grey);
    }
    frameCache_.clear();
    for (auto& [key, e] : textCache_) SDL_DestroyTexture(e.texture);
    textCache_.clear();
    for (auto& [key, e] : targetTextures_) SDL_DestroyTexture(e.second);
    targetTextures_.clear();
    for (auto& [key, t] : discs_) SDL_DestroyTexture(t);
    discs_.clear();
}

// --- frame ----------------------------------------------------------------------------------

void SdlRenderer::updateView(const Size& designSize) {
    if (window_) SDL_GetRendererOutputSize(renderer_, &outW_, &outH_);
    // A missing design size falls back to the output size, which gives a scale of 1 and avoids
    // dividing by zero.
    const float dw = designSize.width > 0 ? designSize.width : static_cast<float>(outW_);
    const float dh = designSize.height > 0 ? designSize.height : static_cast<float>(outH_);
    // Exact fit: both axes stretch on their own.
    const float sx = static_cast<float>(outW_) / dw, sy = static_cast<float>(outH_) / dh;
    // Content y runs up and output y runs down, hence the negative d and the shift by the full
    // height. With a 1280 x 720 design on a 1920 x 1080 output, sx = sy = 1.5: content y 0 lands
    // on 1080 and y 720 on 0.
    view_ = AffineTransform{sx, 0, 0, -sy, 0, sy * dh};
    // The raster scale moves in quarter steps, so small changes of the window size keep using the
    // pictures already made. A scale of 1.3 gives round(5.2) / 4 = 1.25. The larger axis decides,
    // and the range is 0.25 to 4.
    const float scale = std::clamp(std::round(std::max(sx, sy) * 4.0f) / 4.0f, 0.25f, 4.0f);
    pixelScale_ = scale;
}

void SdlRenderer::beginFrame(const Size& designSize) {
    // While a target is open the recorded lists must survive, because its saved state holds an
    // index into commands_.
    if (targets_.empty()) {
        commands_.clear();
        vertices_.clear();
        clipRects_.clear();
        clipStack_.clear();
        anyZ_ = false;
    }
    inFrame_ = true;
    updateView(designSize);
}

void SdlRenderer::endFrame() {
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, clear_.r, clear_.g, clear_.b, clear_.a);
    SDL_RenderClear(renderer_);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    // The sort is stable, so commands with equal z keep the order in which they were issued. When
    // every z is 0 that order is already right and the sort is skipped.
    if (anyZ_) {
        std::stable_sort(commands_.begin(), commands_.end(),
                         [](const Command& a, const Command& b) { return a.z < b.z; });
    }
    execute(0, commands_.size());
    // Without a window there is nothing to present; the flush makes SDL carry out its queued
    // drawing now.
    if (window_) {
        SDL_RenderPresent(renderer_);
    } else {
        SDL_RenderFlush(renderer_);
    }
    // Clearing comes before the cache work below, which may destroy textures these commands point
    // at. inFrame_ must be false by then too, or handleDeviceReset would only postpone itself
    // again.
    commands_.clear();
    vertices_.clear();
    clipRects_.clear();
    clipStack_.clear();
    anyZ_ = false;
    inFrame_ = false;
    ++frames_;
    ++frameNo_;
    if (pendingReset_) {
        // The pointer is cleared before the call so that a reset asked for by a listener is not
        // wiped out afterwards. No eviction is needed in this branch, as the reset empties the
        // caches.
        EventDispatcher* dispatcher = pendingReset_;
        pendingReset_ = nullptr;
        handleDeviceReset(*dispatcher);
    } else if (frameNo_ % kEvictEvery == 0) {
        evictUnused();
    }
}

// Inside a frame the request is only noted and endFrame carries it out, because recorded commands
// still use the cached textures. Listeners hear of it after the old textures are gone, so what
// they ask for is made anew.
void SdlRenderer::handleDeviceReset(EventDispatcher& dispatcher) {
    if (inFrame_) {
        pendingReset_ = &dispatcher;
        return;
    }
    releaseAll();
    dispatcher.dispatchCustomEvent(kEventRendererRecreated);
}

// Draws commands_[first, last) to the current render target. endFrame passes the whole list,
// popTarget only the part recorded for its target. Any sorting must be done beforehand.
void SdlRenderer::execute(size_t first, size_t last) {
    int clip = -1;
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_Surface* direct = directSurface();
    bool queued = true;  // SDL may hold drawing not yet on the surface
    for (size_t i = first; i < last; ++i) {
        const Command& c = commands_[i];
        if (direct && c.kind == Command::GEOMETRY && !c.texture) {
            // fillTriangles writes to the surface itself, past SDL's queue, so earlier SDL drawing
            // has to land first or it would cover these triangles later. One flush serves a whole
            // run of direct fills; the next SDL command sets queued again.
            if (queued) SDL_RenderFlush(renderer_);
            queued = false;
            // The clip is handed over explicitly since SDL's clip rectangle does not govern direct
            // writes. The local clip is left as it is, still matching what SDL was last told.
            fillTriangles(direct, &vertices_[c.firstVertex], static_cast<int>(c.vertexCount),
                          c.clip < 0 ? nullptr : &clipRects_[static_cast<size_t>(c.clip)]);
            continue;
        }
        queued = true;
        if (c.clip != clip) {
            clip = c.clip;
            SDL_RenderSetClipRect(renderer_, clip < 0 ? nullptr : &clipRects_[static_cast<size_t>(clip)]);
        }
        switch (c.kind) {
            case Command::COPY:
                // Colour and alpha modulation stay on a texture until changed, and cached textures
                // are shared by many commands, so both are set before every copy.
                SDL_SetTextureColorMod(c.texture, c.mod.r, c.mod.g, c.mod.b);
                SDL_SetTextureAlphaMod(c.texture, c.mod.a);
                if (c.flip == SDL_FLIP_NONE) {
                    SDL_RenderCopyF(renderer_, c.texture, nullptr, &c.dst);
                } else {
                    SDL_RenderCopyExF(renderer_, c.texture, nullptr, &c.dst, 0.0, nullptr, c.flip);
                }
                break;
            case Command::COPY_TURNED:
                SDL_SetTextureColorMod(c.texture, c.mod.r, c.mod.g, c.mod.b);
                SDL_SetTextureAlphaMod(c.texture, c.mod.a);
                SDL_RenderCopyExF(renderer_, c.texture, nullptr, &c.dst, c.angle, nullptr, c.flip);
                break;
            case Command::GEOMETRY:
                if (c.texture) {
                    // Geometry carries its tint in the vertex colours. Modulation left by an
                    // earlier copy of the same texture would tint it a second time, so it is reset
                    // to neutral.
                    SDL_SetTextureColorMod(c.texture, 255, 255, 255);
                    SDL_SetTextureAlphaMod(c.texture, 255);
                }
                SDL_RenderGeometry(renderer_, c.texture, &vertices_[c.firstVertex],
                                   static_cast<int>(c.vertexCount), nullptr, 0);
                break;
            case Command::FILL:
                SDL_SetRenderDrawColor(renderer_, c.mod.r, c.mod.g, c.mod.b, c.mod.a);
                SDL_RenderFillRectF(renderer_, &c.dst);
                break;
        }
    }
    if (clip >= 0) SDL_RenderSetClipRect(renderer_, nullptr);
}

// Stamps the command with the innermost clip at the time of recording, so later pushes and pops do
// not affect it. A command dropped here may leave vertices behind; nothing refers to them and they
// go with the frame.
void SdlRenderer::addCommand(Command c) {
    c.clip = clipStack_.empty() ? -1 : clipStack_.back();
    if (c.clip >= 0) {
        const SDL_Rect& r = clipRects_[static_cast<size_t>(c.clip)];
        if (r.w <= 0 || r.h <= 0) return;  // nothing of it can show
    }
    // Set only for commands that are kept, so a hidden one with a z of its own does not cause a
    // sort.
    if (c.z != 0) anyZ_ = true;
    commands_.push_back(c);
}

// The pixels that can still show: the innermost clip, which already includes the outer ones, or
// the whole output of the given size when no clip is active. pushQuad uses it to skip quads.
SDL_FRect SdlRenderer::visibleArea(float outW, float outH) const {
    if (clipStack_.empty()) return SDL_FRect{0, 0, outW, outH};
    const SDL_Rect& r = clipRects_[static_cast<size_t>(clipStack_.back())];
    return SDL_FRect{static_cast<float>(r.x), static_cast<float>(r.y), static_cast<float>(r.w),
                     static_cast<float>(r.h)};
}

void SdlRenderer::evictUnused() {
    for (auto it = frameCache_.begin(); it != frameCache_.end();) {
        FrameEntry& e = it->second;
        // Also drop frames nobody else holds any more: their pictures cannot be asked for again.
        const bool orphan = e.frame && e.frame->getReferenceCount() == 1;
        // The frame counter has already moved on, so an entry used in the frame just drawn has
        // lastUsed + 1 equal to frameNo_. An orphan thus survives that frame and goes at the first
        // eviction after a frame without use.
        if (e.lastUsed + kKeepFrames < frameNo_ || (orphan && e.lastUsed + 1 < frameNo_)) {
            if (e.texture) SDL_DestroyTexture(e.texture);
            if (e.grey) SDL_DestroyTexture(e.grey);
            it = frameCache_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = textCache_.begin(); it != textCache_.end();) {
        if (it->second.lastUsed + kKeepFrames < frameNo_) {
            SDL_DestroyTexture(it->second.texture);
            it = textCache_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = targetTextures_.begin(); it != targetTextures_.end();) {
        // A count of 1 means that only this map still holds the target, so no one can draw into it
        // again. There is no age limit here.
        if (it->second.first->getReferenceCount() == 1) {
            SDL_DestroyTexture(it->second.second);
            it = targetTextures_.erase(it);
        } else {
            ++it;
        }
    }
}

// --- textures -------------------------------------------------------------------------------

SDL_Texture* SdlRenderer::upload(const std::vector<uint32_t>& rgba, int w, int h) {
    // Expects w * h pixels in rgba and returns a texture the caller must store or destroy, or null
    // after logging the failure. Blending is switched on by default; popTarget turns it off again
    // for its starting picture.
    SDL_Texture* tex = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
    if (!tex) {
        std::fprintf(stderr, "render: cannot make a %d x %d texture: %s\n", w, h, SDL_GetError());
        return nullptr;
    }
    const std::vector<uint32_t> argb = toArgb(rgba);
    // The pitch is in bytes: four per pixel, with no padding between rows.
    SDL_UpdateTexture(tex, nullptr, argb.data(), w * 4);
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
    return tex;
}

// Finds or makes the picture of a frame and reports its size in pixels through w and h. Frames
// with a texture are uploaded as they are; the others are drawn from a recipe at the current
// pixelScale_. The result belongs to the cache and may be null if the upload failed; the next call
// then tries again, as a missing texture counts as stale.
SDL_Texture* SdlRenderer::frameTexture(const SpriteFrame& frame, bool grey, int* w, int* h) {
    FrameEntry& e = frameCache_[&frame];
    // The cache is keyed by address, so the entry holds on to its frame: while it lives, no new
    // frame can turn up at the same address and be given the old picture.
    if (!e.frame) e.frame = const_cast<SpriteFrame*>(&frame);
    e.lastUsed = frameNo_;
    const Texture* pixels = frame.getTexture();
    if (pixels) {
        const bool stale = !e.texture || e.textureVersion != pixels->getVersion() ||
                           e.width != pixels->getWidth() || e.height != pixels->getHeight();
        if (stale) {
            if (e.texture) SDL_DestroyTexture(e.texture);
            if (e.grey) SDL_DestroyTexture(e.grey);
            // The grey copy derives from the old pixels, so it goes together with the coloured one
            // and is rebuilt only when a grey sprite asks.
            e.grey = nullptr;
            e.width = pixels->getWidth();
            e.height = pixels->getHeight();
            e.texture = upload(pixels->pixels(), e.width, e.height);
            e.textureVersion = pixels->getVersion();
            ++rasterised_;
        }
        if (grey && !e.grey && e.texture) e.grey = upload(greyed(pixels->pixels()), e.width, e.height);
    } else {
        const bool stale = !e.texture || e.rasterScale != pixelScale_ || e.style != frame.getStyle();
        // Kept as a lambda so that the rule lookup and the parameter conversion run only when a
        // picture is really drawn, not on every cache hit.
        auto recipe = [&]() {
            if (frame.isPlaceholder()) {
                ArtRecipe r;
                r.style = "tile";
                return r;
            }
            return ArtRules::getInstance()->recipeFor(frame.getName(), frame.getStyle(),
                                                      stringParams(frame.getParams()));
        };
        const Size size = frame.getOriginalSize();
        // A frame of 100 x 50 points at scale 1.5 is drawn at 150 x 75 pixels. The lower bound of
        // 1 keeps tiny or empty frames from asking for a texture without pixels.
        const int pw =
            std::clamp(static_cast<int>(std::lround(size.width * pixelScale_)), 1, kMaxTextureSide);
        const int ph =
            std::clamp(static_cast<int>(std::lround(size.height * pixelScale_)), 1, kMaxTextureSide);
        if (stale) {
            if (e.texture) SDL_DestroyTexture(e.texture);
            if (e.grey) SDL_DestroyTexture(e.grey);
            e.grey = nullptr;
            e.style = frame.getStyle();
            e.rasterScale = pixelScale_;
            e.width = pw;
            e.height = ph;
            ArtImage img = ProceduralArt::draw(recipe(), pw, ph);
            e.texture = upload(img.pixels, pw, ph);
            ++rasterised_;
        }
        if (grey && !e.grey && e.texture) {
            ArtImage img = ProceduralArt::draw(recipe(), pw, ph);
            e.grey = upload(greyed(img.pixels), pw, ph);
        }
    }
    *w = e.width;
    *h = e.height;
    // If the grey copy could not be made, the coloured picture is shown instead of nothing.
    return grey && e.grey ? e.grey : e.texture;
}

// Counts as a use of the frame for eviction. The caller must not destroy the texture, nor keep it
// for long: a changed picture, an eviction or a device reset destroys it.
SDL_Texture* SdlRenderer::getFrameTexture(const SpriteFrame& frame, bool grey) {
    int w = 0, h = 0;
    return frameTexture(frame, grey, &w, &h);
}

// Builds one texture for the whole label: the glyph runs are stamped into a coverage map, which
// becomes the alpha of white pixels. Returns null without a font or a texture; neither failure is
// cached, so the next draw tries again.
SDL_Texture* SdlRenderer::textTexture(const Label& label) {
    char scaleTag[16];
    std::snprintf(scaleTag, sizeof scaleTag, "@%g", pixelScale_);
    // The scale is part of the key, for example "@1.5" at the end, because the same label needs
    // sharper glyphs at a larger scale. Pictures for old scales are left to age out.
    const std::string key = label.getRenderKey() + scaleTag;
    auto it = textCache_.find(key);
    if (it != textCache_.end()) {
        it->second.lastUsed = frameNo_;
        return it->second.texture;
    }
    const float s = pixelScale_;
    FontFace face;
    face.path = label.getFacePath();
    face.index = label.getFaceIndex();
    const int pixels = std::max(1, static_cast<int>(std::lround(label.getFacePixelSize() * s)));
    TTF_Font* font = FontCache::getInstance()->getFont(face, pixels);
    if (!font) return nullptr;
    const Size ts = label.getTextSize();
    const int W = std::clamp(static_cast<int>(std::ceil(ts.width * s)), 1, kMaxTextureSide);
    const int H = std::clamp(static_cast<int>(std::ceil(ts.height * s)), 1, kMaxTextureSide);
    // White text with coverage in alpha; the label's colours are applied when it is drawn.
    std::vector<uint8_t> alpha(static_cast<size_t>(W) * H, 0);
    // Adds one run with its top left corner at x, y in texture pixels. Whatever falls outside the
    // texture is cut off, so positions may be negative.
    auto stampRun = [&](const TextRun& run, int x, int y) {
        run.prepare();
        SDL_Surface* raw = TTF_RenderUTF8_Blended(run.font, run.text.c_str(), SDL_Color{255, 255, 255, 255});
        if (!raw) return;
        SDL_Surface* g = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(raw);
        if (!g) return;
        for (int gy = 0; gy < g->h; ++gy) {
            const int ty = y + gy;
            if (ty < 0 || ty >= H) continue;
            const auto* row =
                reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(g->pixels) + gy * g->pitch);
            for (int gx = 0; gx < g->w; ++gx) {
                const int tx = x + gx;
                if (tx < 0 || tx >= W) continue;
                const uint32_t a = row[gx] >> 24;
                uint8_t& d = alpha[static_cast<size_t>(ty) * W + tx];
                // Overlapping glyphs combine like layers instead of replacing each other. Coverage
                // 128 over 128 gives 128 + 128 * 127 / 255 = 191, and the sum can never pass 255.
                d = static_cast<uint8_t>(a + d * (255 - a) / 255);
            }
        }
        SDL_FreeSurface(g);
    };
    // Stretches drawn with the fallback face sit on the same baseline as the label's face.
    auto stamp = [&](const std::string& text, int x, int y) {
        for (const TextRun& run : FontCache::getInstance()->textRuns(font, pixels, text)) {
            int w = 0, h = 0;
            run.prepare();
            TTF_SizeUTF8(run.font, run.text.c_str(), &w, &h);
            // SDL_ttf places a run by its top edge, so the difference in ascent is added: with 20
            // for the label's face and 16 for the run's, the run starts 4 pixels lower and the
            // baselines meet.
            stampRun(run, x, y + TTF_FontAscent(font) - TTF_FontAscent(run.font));
            x += w;
        }
    };
    const auto& lines = label.getLines();
    for (size_t i = 0; i < lines.size(); ++i) {
        const int y = static_cast<int>(std::lround(static_cast<float>(i) * label.getLineHeight() * s));
        if (label.getKind() == Label::Kind::CHARMAP) {
            // Each character centred in its own cell, as in a strip of glyphs.
            const Size cell = label.getCharMapCell();
            const std::string& t = lines[i].text;
            size_t k = 0, n = 0;
            while (k < t.size()) {
                // The lead byte of a UTF-8 character gives its length: 0xC3 starts one of two
                // bytes, and a byte below 0xC0 is taken alone. k counts bytes and n counts
                // characters, so a long character still fills just one cell.
                size_t len = 1;
                const auto c = static_cast<unsigned char>(t[k]);
                if (c >= 0xF0)
                    len = 4;
                else if (c >= 0xE0)
                    len = 3;
                else if (c >= 0xC0)
                    len = 2;
                const std::string ch = t.substr(k, len);
                int gw = 0, gh = 0;
                TTF_SizeUTF8(font, ch.c_str(), &gw, &gh);
                // Centre of cell n in pixels. The third character (n = 2) with cells 10 points
                // wide at scale 1.5 has its centre at 2.5 * 10 * 1.5 = 37.5; a glyph 9 pixels wide
                // then starts at 33.
                const float cx = (static_cast<float>(n) + 0.5f) * cell.width * s, cy = 0.5f * cell.height * s;
                stamp(ch, static_cast<int>(std::lround(cx - gw / 2.0f)),
                      y + static_cast<int>(std::lround(cy - gh / 2.0f)));
                k += len;
                ++n;
            }
            continue;
        }
        // Offsets are worked out in points and scaled only when stamped. In a text 100 points
        // wide, a line of 60 starts at 20 when centred and at 40 when aligned right.
        float x = 0;
        if (label.getHorizontalAlignment() == TextHAlignment::CENTER) x = (ts.width - lines[i].width) * 0.5f;
        if (label.getHorizontalAlignment() == TextHAlignment::RIGHT) x = ts.width - lines[i].width;
        stamp(lines[i].text, static_cast<int>(std::lround(x * s)), y);
    }
    std::vector<uint32_t> rgba(alpha.size());
    for (size_t i = 0; i < alpha.size(); ++i) {
        const uint8_t b[4] = {255, 255, 255, alpha[i]};
        std::memcpy(&rgba[i], b, 4);
    }
    SDL_Texture* tex = upload(rgba, W, H);
    if (!tex) return nullptr;
    ++rasterised_;
    textCache_[key] = TextEntry{tex, frameNo_};
    return tex;
}

// Returns a white-tintable disc picture from a small set shared by all discs. Sizes double from 8
// to 256 pixels and softness has five steps, so at most 30 entries can exist, which is why
// evictUnused leaves them alone.
SDL_Texture* SdlRenderer::discTexture(float softness, float pixelRadius) {
    int side = 8;
    while (side < 256 && side < pixelRadius * 2) side *= 2;
    const int soft = static_cast<int>(std::lround(std::clamp(softness, 0.0f, 1.0f) * 4));
    // side never exceeds 256, so the two parts of the key cannot run into each other. Softness 0.3
    // becomes step 1 and a radius of 20 needs a side of 64, giving 1064.
    const int key = soft * 1000 + side;
    auto it = discs_.find(key);
    if (it != discs_.end()) return it->second;
    ArtRecipe r;
    r.style = "disc";
    r.params["soft"] = std::to_string(soft / 4.0f);
    ArtImage img = ProceduralArt::draw(r, side, side);
    SDL_Texture* tex = upload(img.pixels, side, side);
    discs_[key] = tex;
    return tex;
}

// --- drawing --------------------------------------------------------------------------------

void SdlRenderer::pushQuad(SDL_Texture* tex, const AffineTransform& m, const Rect& rect, bool flipX,
                           bool flipY, SDL_Color mod, float z) {
    // Picks the cheapest SDL call that shows the quad correctly: a plain copy, a rotating copy for
    // quarter turns, or two triangles for the rest. m must already include view_. Inside a render
    // target the limits are the target's size, since view_ then maps to its pixels.
    const Texture* target = targets_.empty() ? nullptr : targets_.back().texture;
    const float outW = static_cast<float>(targets_.empty() ? outW_ : target ? target->getWidth() : 0);
    const float outH = static_cast<float>(targets_.empty() ? outH_ : target ? target->getHeight() : 0);
    const SDL_FRect area = visibleArea(outW, outH);
    auto outside = [&](float x0, float y0, float x1, float y1) {
        return x0 >= area.x + area.w || y0 >= area.y + area.h || x1 <= area.x || y1 <= area.y;
    };
    if (m.b == 0 && m.c == 0) {
        Command c{};
        c.kind = Command::COPY;
        c.texture = tex;
        c.mod = mod;
        c.z = z;
        c.dst = axisAlignedRect(m, rect);
        if (c.dst.w <= 0 || c.dst.h <= 0) return;
        if (outside(c.dst.x, c.dst.y, c.dst.x + c.dst.w, c.dst.y + c.dst.h)) return;
        // A negative scale mirrors the picture like a flip does.
        const bool fx = flipX != (m.a < 0);
        // Normally m.d is negative, so an unflipped sprite gets no flip here. A node mirrored in y
        // makes it positive and flips the picture once; together with flipY the two cancel out.
        const bool fy = flipY != (m.d > 0);  // output rows run down, content y runs up
        c.flip = static_cast<SDL_RendererFlip>((fx ? SDL_FLIP_HORIZONTAL : 0) | (fy ? SDL_FLIP_VERTICAL : 0));
        addCommand(c);
        return;
    }
    // The tolerance is relative to the size of the matrix, so rounding noise from a 90 degree turn
    // is accepted at any scale. scale is not zero here, because b and c both being zero was
    // handled above.
    const float scale = std::fabs(m.b) + std::fabs(m.c);
    if (std::fabs(m.a) <= scale * 1e-5f && std::fabs(m.d) <= scale * 1e-5f) {
        // Quarter turns by the rotating copy: SDL's software renderer takes an axis-aligned pair
        // of triangles for a plain copy and would lose the turn of their texture coordinates.
        const Vec2 centre = m.apply(Vec2(rect.getMidX(), rect.getMidY()));
        // These are the sides before the turn: w belongs to the content's x axis even though it
        // ends up vertical on the output.
        const float w = std::hypot(m.a, m.b) * rect.size.width, h = std::hypot(m.c, m.d) * rect.size.height;
        if (w <= 0 || h <= 0) return;
        const double angle = radToDeg(std::atan2(m.b, m.a));
        // The picture's rows run against the content's y; after the turn that is (-sin, cos).
        const float rad = std::atan2(m.b, m.a);
        // Take m with a = 0, b = -1, c = -1, d = 0, a plain quarter turn under the view: the angle
        // is -90 degrees and the sum is 1, so nothing is mirrored. With c = 1 the sum is -1 and
        // the picture needs a vertical flip.
        const bool mirrored = (-m.c) * -std::sin(rad) + (-m.d) * std::cos(rad) < 0;
        Command c{};
        c.kind = Command::COPY_TURNED;
        c.texture = tex;
        c.mod = mod;
        c.z = z;
        c.angle = static_cast<float>(angle);
        // SDL turns the rectangle about its own centre when given no pivot, so the unturned
        // rectangle is placed around the transformed centre.
        c.dst = SDL_FRect{centre.x - w / 2, centre.y - h / 2, w, h};
        c.flip = static_cast<SDL_RendererFlip>((flipX ? SDL_FLIP_HORIZONTAL : 0) |
                                               ((flipY != mirrored) ? SDL_FLIP_VERTICAL : 0));
        addCommand(c);
        return;
    }
    const Vec2 bl = m.apply(Vec2(rect.getMinX(), rect.getMinY())),
               br = m.apply(Vec2(rect.getMaxX(), rect.getMinY()));
    const Vec2 tl = m.apply(Vec2(rect.getMinX(), rect.getMaxY())),
               tr = m.apply(Vec2(rect.getMaxX(), rect.getMaxY()));
    const float minX = std::min({bl.x, br.x, tl.x, tr.x}), maxX = std::max({bl.x, br.x, tl.x, tr.x});
    const float minY = std::min({bl.y, br.y, tl.y, tr.y}), maxY = std::max({bl.y, br.y, tl.y, tr.y});
    // Tests the bounding box, so a turned quad whose box touches the visible area is kept even if
    // none of its pixels show.
    if (outside(minX, minY, maxX, maxY)) return;
    const float u0 = flipX ? 1.0f : 0.0f, u1 = flipX ? 0.0f : 1.0f;
    // Texture rows start at the top, so v is 0 at the content's upper edge unless flipped.
    const float vTop = flipY ? 1.0f : 0.0f, vBottom = flipY ? 0.0f : 1.0f;
    Command c{};
    c.kind = Command::GEOMETRY;
    c.texture = tex;
    c.z = z;
    c.firstVertex = static_cast<uint32_t>(vertices_.size());
    c.vertexCount = 6;
    // Two triangles that share the diagonal from bl to tr. The tint goes into every vertex because
    // execute resets the texture's own modulation for geometry.
    vertices_.push_back(vertex(bl, mod, u0, vBottom));
    vertices_.push_back(vertex(br, mod, u1, vBottom));
    vertices_.push_back(vertex(tr, mod, u1, vTop));
    vertices_.push_back(vertex(bl, mod, u0, vBottom));
    vertices_.push_back(vertex(tr, mod, u1, vTop));
    vertices_.push_back(vertex(tl, mod, u0, vTop));
    addCommand(c);
}

void SdlRenderer::drawSprite(const Sprite& sprite, const AffineTransform& transform, float globalZ) {
    const SpriteFrame* frame = sprite.getSpriteFrame();
    if (!frame) return;
    const uint8_t opacity = sprite.getDisplayedOpacity();
    const Size size = sprite.getContentSize();
    // Invisible sprites leave before the cache is touched, so they neither cause a picture to be
    // made nor keep an old one from being evicted.
    if (opacity == 0 || size.width <= 0 || size.height <= 0) return;
    int w = 0, h = 0;
    SDL_Texture* tex = frameTexture(*frame, sprite.isGrey(), &w, &h);
    if (!tex) return;
    const Color3B c = sprite.getDisplayedColor();
    pushQuad(tex, view_.concat(transform), Rect(Vec2::ZERO, size), sprite.isFlippedX(), sprite.isFlippedY(),
             SDL_Color{c.r, c.g, c.b, opacity}, globalZ);
}

// Only labels are drawn; any other kind of node is ignored without a word.
void SdlRenderer::drawCustom(const Node& node, const AffineTransform& transform, float globalZ) {
    const auto* label = dynamic_cast<const Label*>(&node);
    if (!label || label->getLines().empty()) return;
    const Color4B tc = label->getTextColor();
    const Color3B dc = label->getDisplayedColor();
    // The text colour's alpha and the node's opacity multiply: 128 and 128 give 64. A result of 0
    // ends the call, and the outline is then not drawn either.
    const auto alpha = static_cast<uint8_t>(label->getDisplayedOpacity() * tc.a / 255);
    if (alpha == 0) return;
    SDL_Texture* tex = textTexture(*label);
    if (!tex) return;
    const SDL_Color mod{static_cast<uint8_t>(dc.r * tc.r / 255), static_cast<uint8_t>(dc.g * tc.g / 255),
                        static_cast<uint8_t>(dc.b * tc.b / 255), alpha};
    const AffineTransform m = view_.concat(transform);
    const Rect text(label->getTextOrigin(), label->getTextSize());
    if (const float w = label->getOutlineWidth(); w > 0) {
        // Four copies in the rim colour, moved out diagonally, under the text itself.
        const Color4B oc = label->getOutlineColor();
        const SDL_Color rim{oc.r, oc.g, oc.b,
                            static_cast<uint8_t>(label->getDisplayedOpacity() * oc.a / 255)};
        for (const Vec2 d : {Vec2(-w, -w), Vec2(w, -w), Vec2(-w, w), Vec2(w, w)})
            pushQuad(tex, m, Rect(text.origin + d, text.size), false, false, rim, globalZ);
    }
    // The outline copies were recorded first with the same z, and the stable sort keeps them
    // below. They share this one texture, as the white text takes whatever colour it is modulated
    // with.
    pushQuad(tex, m, text, false, false, mod, globalZ);
}

void SdlRenderer::drawSolidRect(const Rect& rect, const Color4B& color, const AffineTransform& transform,
                                float globalZ) {
    if (color.a == 0 || rect.size.width <= 0 || rect.size.height <= 0) return;
    const AffineTransform m = view_.concat(transform);
    const SDL_Color c{color.r, color.g, color.b, color.a};
    if (m.b == 0 && m.c == 0) {
        Command cmd{};
        cmd.kind = Command::FILL;
        cmd.mod = c;
        cmd.z = globalZ;
        cmd.dst = axisAlignedRect(m, rect);
        addCommand(cmd);
        return;
    }
    const Vertex quad[6] = {{rect.origin, color},
                            {Vec2(rect.getMaxX(), rect.getMinY()), color},
                            {Vec2(rect.getMaxX(), rect.getMaxY()), color},
                            {rect.origin, color},
                            {Vec2(rect.getMaxX(), rect.getMaxY()), color},
                            {Vec2(rect.getMinX(), rect.getMaxY()), color}};
    // Passes the node's transform and not m, because drawTriangles applies view_ itself.
    drawTriangles(quad, 6, transform, globalZ);
}

void SdlRenderer::drawTriangles(const Vertex* vertices, int count, const AffineTransform& transform,
                                float globalZ) {
    // Fewer than three vertices make no triangle, and a remainder is cut off: 8 vertices draw as
    // 6.
    if (!vertices || count < 3) return;
    count -= count % 3;
    const AffineTransform m = view_.concat(transform);
    Command c{};
    c.kind = Command::GEOMETRY;
    c.z = globalZ;
    c.firstVertex = static_cast<uint32_t>(vertices_.size());
    c.vertexCount = static_cast<uint32_t>(count);
    for (int i = 0; i < count; ++i) {
        // Positions are transformed while recording, so neither the caller's array nor the
        // transform has to outlive this call.
        const Color4B& k = vertices[i].color;
        vertices_.push_back(vertex(m.apply(vertices[i].position), SDL_Color{k.r, k.g, k.b, k.a}, 0, 0));
    }
    addCommand(c);
}

void SdlRenderer::drawDisc(Vec2 centre, float radius, const Color4B& color, float softness,
                           const AffineTransform& transform, float globalZ) {
    // Written as a negation so that a radius that is not a number is rejected along with zero and
    // negative ones.
    if (color.a == 0 || !(radius > 0)) return;
    const AffineTransform m = view_.concat(transform);
    const Vec2 p = m.apply(centre);
    // The lengths of the transformed axes give the radii in pixels: radius 10 at scale 2 becomes a
    // 40 x 40 rectangle. Under even scaling a turn does not change a disc, so an upright copy is
    // enough.
    const float rx = std::hypot(m.a, m.b) * radius, ry = std::hypot(m.c, m.d) * radius;
    if (rx < 0.25f && ry < 0.25f) return;
    SDL_Texture* tex = discTexture(softness, std::max(rx, ry));
    if (!tex) return;
    Command c{};
    c.kind = Command::COPY;
    c.texture = tex;
    c.mod = SDL_Color{color.r, color.g, color.b, color.a};
    c.z = globalZ;
    c.dst = SDL_FRect{p.x - rx, p.y - ry, rx * 2, ry * 2};
    addCommand(c);
}

void SdlRenderer::drawLine(Vec2 from, Vec2 to, float width, const Color4B& color,
                           const AffineTransform& transform, float globalZ) {
    const Vec2 d = to - from;
    if (color.a == 0 || !(width > 0) || d.lengthSquared() <= 0) return;
    // Points sideways with half the width as its length. From (0, 0) to (10, 0) with width 4 it is
    // (0, 2), so the quad covers y from -2 to 2 and ends exactly at both points. The width is in
    // content units and scales with the transform.
    const Vec2 n = Vec2(-d.y, d.x).getNormalized() * (width * 0.5f);
    const Vertex quad[6] = {{from - n, color}, {to - n, color}, {to + n, color},
                            {from - n, color}, {to + n, color}, {from + n, color}};
    drawTriangles(quad, 6, transform, globalZ);
}

// --- render targets -------------------------------------------------------------------------

void SdlRenderer::pushTarget(Texture* target) {
    // Saves all that popTarget must restore, and the index where the target's own commands begin.
    // Nothing is drawn yet; until the pop, further draw calls are simply recorded behind the outer
    // ones.
    targets_.push_back(
        TargetState{target, commands_.size(), view_, pixelScale_, anyZ_, std::move(clipStack_)});
    clipStack_.clear();  // the outer clips are in the outer output's pixels
    const float h = target ? static_cast<float>(target->getHeight()) : 0.0f;
    // Target pixels are design points, y down from the texture's top.
    view_ = AffineTransform{1, 0, 0, -1, 0, h};
    pixelScale_ = 1;
    // Starts afresh so that z values used outside do not make popTarget sort the target's
    // commands.
    anyZ_ = false;
}

// Draws what was recorded since the matching pushTarget into the texture, reads the result back
// into its pixels and restores the outer state. A pop without a push does nothing.
void SdlRenderer::popTarget() {
    if (targets_.empty()) return;
    const TargetState s = targets_.back();
    targets_.pop_back();
    const size_t first = s.firstCommand, last = commands_.size();
    Texture* t = s.texture;
    if (t && t->getWidth() > 0 && t->getHeight() > 0) {
        const int w = t->getWidth(), h = t->getHeight();
        // The SDL texture is kept between calls, so a target drawn again does not need a new one.
        // The entry also holds the target itself, which evictUnused relies on when it checks the
        // count.
        auto& slot = targetTextures_[t];
        if (!slot.second) {
            slot.first = t;
            slot.second =
                SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
            if (slot.second) SDL_SetTextureBlendMode(slot.second, SDL_BLENDMODE_BLEND);
        }
        if (slot.second && SDL_SetRenderTarget(renderer_, slot.second) == 0) {
            // Start from what the texture already holds (its rows are stored bottom first).
            std::vector<uint32_t> upright(static_cast<size_t>(w) * h);
            const std::vector<uint32_t>& px = t->pixels();
            for (int y = 0; y < h; ++y) {
                // Reverses the rows: with h = 4, output row 0 takes stored row 3. The read-back
                // below reverses them again.
                std::memcpy(&upright[static_cast<size_t>(y) * w], &px[static_cast<size_t>(h - 1 - y) * w],
                            static_cast<size_t>(w) * 4);
            }
            SDL_Texture* start = upload(upright, w, h);
            SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
            // The reused SDL texture still has its previous drawing, so it is emptied first; this
            // matters when the starting picture could not be uploaded.
            SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
            SDL_RenderClear(renderer_);
            SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
            if (start) {
                // A plain overwrite carries colour and alpha over exactly; blending would alter
                // half-transparent pixels.
                SDL_SetTextureBlendMode(start, SDL_BLENDMODE_NONE);
                SDL_RenderCopy(renderer_, start, nullptr, nullptr);
            }
            if (anyZ_) {
                // Sorts the target's own commands only. The outer ones before first must keep
                // their place, since the indices saved for enclosing targets count on it.
                std::stable_sort(commands_.begin() + static_cast<long>(first), commands_.end(),
                                 [](const Command& a, const Command& b) { return a.z < b.z; });
            }
            execute(first, last);
            std::vector<uint32_t> argb(static_cast<size_t>(w) * h);
            SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, argb.data(), w * 4);
            std::vector<uint32_t>& out = t->pixels();
            out.resize(static_cast<size_t>(w) * h);
            for (int y = 0; y < h; ++y) {
                const uint32_t* src = &argb[static_cast<size_t>(h - 1 - y) * w];
                uint32_t* dst = &out[static_cast<size_t>(y) * w];
                for (int x = 0; x < w; ++x) {
                    // The reverse of toArgb: 0x44112233 goes back to the bytes 11 22 33 44. Since
                    // out refers to the texture's own storage, this changes the texture directly.
                    const uint32_t p = src[x];
                    const uint8_t b[4] = {static_cast<uint8_t>(p >> 16), static_cast<uint8_t>(p >> 8),
                                          static_cast<uint8_t>(p), static_cast<uint8_t>(p >> 24)};
                    std::memcpy(&dst[x], b, 4);
                }
            }
            // frameTexture looks at the version and size of a texture, not at its pixels, to
            // decide whether to upload again, so the change has to be reported.
            t->markDirty();
            if (start) SDL_DestroyTexture(start);
            // Going back to the main output is right even for nested targets: the enclosing
            // target's commands are only recorded so far and are drawn at its own pop.
            SDL_SetRenderTarget(renderer_, nullptr);
        } else {
            std::fprintf(stderr, "render: cannot draw into a %d x %d texture: %s\n", w, h, SDL_GetError());
        }
    }
    // Done even when the drawing failed or the target was null, or the target's commands would
    // show up in the outer picture. Its vertices and clip rectangles stay behind unused until the
    // lists are cleared.
    commands_.erase(commands_.begin() + static_cast<long>(first), commands_.end());
    view_ = s.view;
    pixelScale_ = s.pixelScale;
    anyZ_ = s.outerAnyZ;
    clipStack_ = s.outerClips;
}

// Limits later drawing to the rectangle until popClip. SDL clips to upright rectangles only, so
// under a rotation the clip is the bounding box of the four corners.
void SdlRenderer::pushClip(const Rect& rect, const AffineTransform& transform) {
    const AffineTransform m = view_.concat(transform);
    const Vec2 corners[4] = {m.apply(rect.origin), m.apply(Vec2(rect.getMaxX(), rect.getMinY())),
                             m.apply(Vec2(rect.getMinX(), rect.getMaxY())),
                             m.apply(Vec2(rect.getMaxX(), rect.getMaxY()))};
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (const Vec2& p : corners) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    SDL_Rect r{0, 0, 0, 0};  // a degenerate transform or rectangle shows nothing
    // Keeps huge coordinates within what an int can hold, including the difference of two opposite
    // edges.
    constexpr float kLimit = 1 << 24;
    if (std::isfinite(minX) && std::isfinite(maxX) && std::isfinite(minY) && std::isfinite(maxY)) {
        // Edges to the nearest pixel, so two clips that meet neither overlap nor leave a gap.
        const long x0 = std::lround(std::clamp(minX, -kLimit, kLimit));
        const long x1 = std::lround(std::clamp(maxX, -kLimit, kLimit));
        const long y0 = std::lround(std::clamp(minY, -kLimit, kLimit));
        const long y1 = std::lround(std::clamp(maxY, -kLimit, kLimit));
        // The width is the difference of the rounded edges, not a rounded width: 10.4 to 20.6
        // becomes 10 to 21, so 11 pixels, and a neighbour that starts at 20.6 begins at 21 as
        // well.
        r = SDL_Rect{static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(x1 - x0),
                     static_cast<int>(y1 - y0)};
    }
    if (!clipStack_.empty()) {
        // A nested clip can only shrink the visible part. Without any overlap the size is zero,
        // and addCommand then drops whatever is drawn under it.
        SDL_Rect inner{0, 0, 0, 0};
        if (!SDL_IntersectRect(&clipRects_[static_cast<size_t>(clipStack_.back())], &r, &inner))
            inner = SDL_Rect{0, 0, 0, 0};
        r = inner;
    }
    // Each push appends a rectangle and never reuses one, because recorded commands refer to it by
    // index until they are drawn.
    clipRects_.push_back(r);
    clipStack_.push_back(static_cast<int>(clipRects_.size() - 1));
}

void SdlRenderer::popClip() {
    // Only the index is removed; the rectangle stays for the commands that use it. An extra pop is
    // ignored.
    if (!clipStack_.empty()) clipStack_.pop_back();
}

}  // namespace eng
