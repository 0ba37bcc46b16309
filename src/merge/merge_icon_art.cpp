/*
 * Paints the merge screen's icons from signed distance shapes, where a negative distance lies
 * inside the shape, and keeps each as a named frame. mergeIconFrame asks the frame cache first; on
 * a miss it runs the matching draw function on a fresh 140 x 140 canvas and passes the pixels to
 * cacheDrawnFrame. The draw functions paint back to front with y growing downwards, so the order
 * of their calls decides what covers what.
 */
#include "merge/merge_icon_art.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "eng/render/canvas.h"
#include "eng/render/texture.h"
#include "eng/scene/sprite_frame.h"

namespace qb {

namespace {

using eng::Rgba;
namespace sdf = eng::sdf;

const Rgba kRim(0.35f, 0.2f, 0.08f);

// Every shape gets a dark rim and a top-lit gradient, like the items and the chests.
template <typename Dist>
void layer(eng::Canvas& cv, Dist dist, const Rgba& c, float top, float bottom, float rim = 3) {
    // Subtracting rim from the distance grows the shape by that many pixels all round, and the
    // colour painted next leaves just this border visible. The rim thus lies outside the given
    // shape: the coin's radius of 56 takes up 59.
    cv.fill([&](float x, float y) { return dist(x, y) - rim; }, [&](float, float) { return kRim; }, 1.2f);
    // The shade runs from 0.3 at top to -0.25 at bottom; for the crate (48 to 128) the middle, y =
    // 88, gets 0.025. The max keeps the divisor at 1 or more when top and bottom coincide.
    cv.fill(
        dist,
        [&](float, float y) { return c.shade(0.3f - 0.55f * (y - top) / std::max(1.0f, bottom - top)); },
        1.2f);
}

void drawStorageBox(eng::Canvas& cv) {
    const Rgba wood(0.78f, 0.52f, 0.26f), dark(0.55f, 0.33f, 0.14f);
    // The open lid leaning back, then the crate with its planks and corner posts.
    layer(
        cv,
        [](float x, float y) {
            return sdf::polygon(x, y, {22, 20, 118, 8, 122, 34, 26, 46});
        },
        dark, 8, 46);
    layer(
        cv, [](float x, float y) { return sdf::roundedBox(x, y, 70, 88, 52, 40, 6); }, wood, 48, 128);
    // Three dark seams at y = 66, 88 and 110 divide the crate into planks.
    for (int i = 0; i < 3; ++i)
        cv.fillSolid([i](float x, float y) { return sdf::roundedBox(x, y, 70, 66 + i * 22, 50, 1.5f, 1); },
                     kRim);
    // Painted after the seams so that the posts cover their ends.
    for (float cx : {24.0f, 116.0f})
        layer(
            cv, [cx](float x, float y) { return sdf::roundedBox(x, y, cx, 88, 7, 40, 3); }, dark, 48, 128, 2);
    layer(
        cv, [](float x, float y) { return sdf::circle(x, y, 70, 70, 11); }, Rgba(1.0f, 0.84f, 0.3f), 59, 81,
        2);
}

void drawStore(eng::Canvas& cv) {
    const Rgba red(0.92f, 0.3f, 0.3f), white(0.98f, 0.96f, 0.9f), wood(0.75f, 0.5f, 0.25f);
    layer(
        cv, [](float x, float y) { return sdf::roundedBox(x, y, 70, 100, 52, 28, 6); }, wood, 72, 128);
    layer(
        cv, [](float x, float y) { return sdf::roundedBox(x, y, 70, 92, 30, 12, 3); },
        Rgba(0.4f, 0.75f, 0.95f), 80, 104, 2);
    for (float px : {24.0f, 116.0f})
        cv.fillSolid([px](float x, float y) { return sdf::roundedBox(x, y, px, 60, 4, 20, 2); }, kRim);
    // The striped awning, scalloped along its lower edge.
    layer(
        cv,
        [](float x, float y) {
            float d = sdf::roundedBox(x, y, 70, 32, 62, 20, 8);
            // Taking the smaller distance joins the shapes. The circles stand 25 apart with a
            // radius of 12.5, so neighbouring scallops just touch.
            for (int i = 0; i < 5; ++i) d = std::min(d, sdf::circle(x, y, 20 + i * 25, 52, 12.5f));
            return d;
        },
        white, 12, 64);
    // Steps of two paint red stripes at x = 20, 70 and 120, and the white awning shows through at
    // 45 and 95.
    for (int i = 0; i < 5; i += 2)
        cv.fill(
            [i](float x, float y) {
                float d = std::max(sdf::roundedBox(x, y, 20 + i * 25, 34, 12.5f, 20, 2), y - 54);
                // The red scallop's radius of 10.5 against the white 12.5 leaves a white edge of
                // two pixels.
                return std::min(d, sdf::circle(x, y, 20 + i * 25, 52, 10.5f));
            },
            [&](float, float y) { return red.shade(0.25f - 0.4f * (y - 12) / 52); }, 1.2f);
}

void drawAlbum(eng::Canvas& cv) {
    const Rgba cover(0.25f, 0.6f, 0.9f), pages(0.98f, 0.95f, 0.85f), gold(1.0f, 0.84f, 0.3f);
    // The pages go first, 6 to the right of and 4 below the cover, so they show along its right
    // and lower edges.
    layer(
        cv, [](float x, float y) { return sdf::roundedBox(x, y, 74, 74, 46, 56, 8); }, pages, 18, 130);
    layer(
        cv, [](float x, float y) { return sdf::roundedBox(x, y, 68, 70, 46, 56, 8); }, cover, 14, 126);
    layer(
        cv, [](float x, float y) { return sdf::roundedBox(x, y, 28, 70, 6, 56, 3); }, cover.shade(-0.3f), 14,
        126, 2);
    std::vector<float> star;
    // Ten corners, 36 degrees apart, alternate between radius 30 and 13, which makes five points.
    // The first angle points straight up: i = 0 gives (74, 40), the top of the gradient used
    // below.
    for (int i = 0; i < 10; ++i) {
        const float a = -1.5708f + i * 0.6283f, r = i % 2 ? 13.0f : 30.0f;
        star.push_back(74 + r * std::cos(a));
        star.push_back(70 + r * std::sin(a));
    }
    layer(
        cv, [&star](float x, float y) { return sdf::polygon(x, y, star); }, gold, 40, 100, 2.5f);
}

void drawLock(eng::Canvas& cv) {
    const Rgba metal(0.62f, 0.66f, 0.72f), gold(0.95f, 0.75f, 0.25f);
    // The absolute value turns the circle into a ring from radius 18 to 34, and the max cuts it
    // off below y = 64. The body starts at 62 and is painted later, so it hides the cut ends.
    cv.fill([](float x, float y) { return std::max(std::fabs(sdf::circle(x, y, 70, 62, 26)) - 8, y - 64); },
            [&](float, float) { return metal; }, 1.2f);
    layer(
        cv, [](float x, float y) { return sdf::roundedBox(x, y, 70, 92, 38, 30, 8); }, gold, 62, 122);
    cv.fillSolid([](float x, float y) { return sdf::circle(x, y, 70, 86, 8); }, kRim);
    cv.fillSolid([](float x, float y) { return sdf::roundedBox(x, y, 70, 100, 3.5f, 12, 2); }, kRim);
}

void drawCoin(eng::Canvas& cv) {
    const Rgba gold(1.0f, 0.8f, 0.2f);
    layer(
        cv, [](float x, float y) { return sdf::circle(x, y, 70, 70, 56); }, gold, 14, 126);
    // A ring 6 pixels wide, from radius 39 to 45.
    cv.fill([](float x, float y) { return std::fabs(sdf::circle(x, y, 70, 70, 42)) - 3; },
            [](float, float) { return Rgba(0.8f, 0.55f, 0.1f); }, 1.2f);
    cv.fillSolid([](float x, float y) { return sdf::roundedBox(x, y, 70, 70, 9, 26, 4); },
                 Rgba(0.8f, 0.55f, 0.1f));
}

void drawSlotTile(eng::Canvas& cv) {
    // Darker at the top (-0.1) than at the bottom (0.05), the reverse of the other icons, which
    // makes the tile look pressed in.
    cv.fill([](float x, float y) { return sdf::roundedBox(x, y, 70, 70, 66, 66, 18); },
            [](float, float y) { return Rgba(0.93f, 0.86f, 0.72f).shade(-0.1f + 0.15f * y / 140); }, 1.5f);
    cv.fill([](float x, float y) { return std::fabs(sdf::roundedBox(x, y, 70, 70, 64, 64, 16)) - 2; },
            [](float, float) { return Rgba(0.7f, 0.55f, 0.35f); }, 1.2f);
}

void drawBadge(eng::Canvas& cv) {
    cv.fillSolid([](float x, float y) { return sdf::circle(x, y, 70, 70, 64); }, Rgba(1, 1, 1), 1.5f);
    // The red disc is 10 smaller in radius than the white one beneath, which leaves a white ring.
    cv.fill([](float x, float y) { return sdf::circle(x, y, 70, 70, 54); },
            [](float, float y) { return Rgba(0.95f, 0.2f, 0.2f).shade(0.25f - 0.5f * y / 140); }, 1.5f);
}

}  // namespace

eng::SpriteFrame* mergeIconFrame(MergeIcon icon) {
    // Indexed by the enum's value, so the names must stay in the order of MergeIcon; a new icon
    // needs a name at its own position and a case below.
    static const char* const kNames[] = {
        "merge/icon_storage.png", "merge/icon_store.png", "merge/icon_album.png", "merge/icon_lock.png",
        "merge/icon_coin.png",    "merge/slot_tile.png",  "merge/badge.png"};
    const std::string name = kNames[static_cast<int>(icon)];
    if (eng::SpriteFrame* f = eng::SpriteFrameCache::getInstance()->getSpriteFrameByName(name)) return f;
    constexpr int kSize = 140;
    eng::Canvas cv(kSize, kSize);
    switch (icon) {
        case MergeIcon::StorageBox:
            drawStorageBox(cv);
            break;
        case MergeIcon::Store:
            drawStore(cv);
            break;
        case MergeIcon::Album:
            drawAlbum(cv);
            break;
        case MergeIcon::Lock:
            drawLock(cv);
            break;
        case MergeIcon::Coin:
            drawCoin(cv);
            break;
        case MergeIcon::SlotTile:
            drawSlotTile(cv);
            break;
        case MergeIcon::Badge:
            drawBadge(cv);
            break;
    }
    return cacheDrawnFrame(name, cv, kSize, kSize);
}

// Adds the frame without looking for an existing one, so avoiding a second drawing is up to the
// caller, as in mergeIconFrame. Width and height must match the canvas, because its pixels replace
// the texture's as a whole. The frame enters the cache last, when it already has its texture.
eng::SpriteFrame* cacheDrawnFrame(const std::string& name, const eng::Canvas& canvas, int width, int height) {
    eng::Texture* texture = eng::Texture::create(width, height);
    texture->pixels() = canvas.toPixels();
    texture->markDirty();
    eng::SpriteFrame* frame =
        eng::SpriteFrame::create(name, eng::Size(static_cast<float>(width), static_cast<float>(height)), "");
    frame->setTexture(texture);
    eng::SpriteFrameCache::getInstance()->addSpriteFrame(frame, name);
    return frame;
}

}  // namespace qb
