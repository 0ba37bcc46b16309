/*
 * Draws a building from small painted pieces, stage upon stage. The row tables give the number and
 * size of the pieces, and positions count through a stage from its bottom row up, left to right.
 * From a stage and position, pieceRect works out the place and makePiece the kind, which
 * paintPiece turns into a picture cached under a name. init builds everything up to the chosen
 * page once; after that setHandedIn changes single pieces of that page in place.
 */
#include "merge/node_merge_building.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "eng/action/actions.h"
#include "eng/render/canvas.h"
#include "eng/scene/sprite.h"
#include "merge/layer_merge_build.h"
#include "merge/merge_popup.h"

namespace qb {

namespace {

using eng::Rgba;
namespace sdf = eng::sdf;

// One horizontal course of a stage; width is that of the whole row, shared equally by its pieces.
struct Row {
    int pieces;
    float width, height;
};

// The rows of each stage, bottom up: two floors of walls, a floor with balconies, the roof, and
// the lighthouse with its lamp and flag on top.
const std::vector<Row>& rowsOf(int stage) {
    // The pieces of the stages add up to 13, 15, 20, 23 and 29. These sums have to agree with
    // LayerMergeBuild::counts, since a position past the last row gets an empty rectangle, and
    // none may pass 29, the size of the flag and piece arrays.
    static const std::vector<Row> kRows[LayerMergeBuild::kStages] = {
        {{5, 320, 44}, {4, 320, 44}, {4, 320, 44}},
        {{5, 320, 40}, {5, 320, 40}, {5, 320, 40}},
        {{5, 320, 36}, {5, 320, 36}, {5, 320, 36}, {5, 320, 36}},
        {{7, 380, 26}, {6, 320, 26}, {5, 250, 26}, {3, 160, 26}, {2, 90, 26}},
        {{3, 96, 22},
         {3, 96, 22},
         {3, 96, 22},
         {3, 96, 22},
         {3, 96, 22},
         {3, 96, 22},
         {3, 96, 22},
         {3, 96, 22},
         {3, 96, 22},
         {2, 96, 44}},
    };
    return kRows[std::clamp(stage, 0, LayerMergeBuild::kStages - 1)];
}

// Sums the row heights of the stages below this one: stage 2 starts at 3 * 44 + 3 * 40 = 252.
float stageBase(int stage) {
    float y = 0;
    for (int s = 0; s < stage; ++s)
        for (const Row& row : rowsOf(s)) y += row.height;
    return y;
}

// Splits 0xRRGGBB into channels of 0 to 1: 0xf3d9a4 gives 243, 217 and 164, each divided by 255.
Rgba hex(unsigned v) {
    return Rgba(((v >> 16) & 255) / 255.0f, ((v >> 8) & 255) / 255.0f, (v & 255) / 255.0f);
}

enum class Kind { Wall, Door, Balcony, Roof, TowerRed, TowerWhite, Lamp, Flag };

// Picks the look from the place alone. The door is the middle of the bottom row, column 5 / 2 = 2,
// and balconies are the second and fourth rows of stage 2. The tower alternates red and white from
// row 0 and ends with the lamp on the left and the flag on the right; the 9 tested for them is
// tied to the ten rows in the table.
Kind kindOf(int stage, int row, int column, int pieces) {
    switch (stage) {
        case 0:
            return row == 0 && column == pieces / 2 ? Kind::Door : Kind::Wall;
        case 1:
            return Kind::Wall;
        case 2:
            return row % 2 == 1 ? Kind::Balcony : Kind::Wall;
        case 3:
            return Kind::Roof;
        default:
            if (row == 9) return column == 0 ? Kind::Lamp : Kind::Flag;
            return row % 2 == 0 ? Kind::TowerRed : Kind::TowerWhite;
    }
}

const Rgba kWallColours[3] = {hex(0xf3d9a4), hex(0xa9dcf0), hex(0xf7b9c4)};

// Paints in canvas coordinates, where y grows downwards, the reverse of the building's own. The
// picture may depend only on kind, stage, w and h, because the cache name in makePiece holds just
// these.
void paintPiece(eng::Canvas& cv, Kind kind, int stage, int w, int h) {
    const float cx = w / 2.0f, cy = h / 2.0f, hw = w / 2.0f - 1, hh = h / 2.0f - 1;
    // x and y are the centre of the box, bw and bh half its width and height.
    auto box = [&](float x, float y, float bw, float bh, float r, const Rgba& c) {
        cv.fillSolid([=](float a, float b) { return sdf::roundedBox(a, b, x, y, bw, bh, r); }, c, 1.2f);
    };
    switch (kind) {
        case Kind::Wall:
        case Kind::Door:
        case Kind::Balcony: {
            const Rgba wall = kWallColours[std::clamp(stage, 0, 2)];
            // A dark box with a smaller one over it leaves an outline two pixels wide, so the
            // order of these fills matters.
            box(cx, cy, hw, hh, 2, wall.shade(-0.45f));
            box(cx, cy, hw - 2, hh - 2, 2, wall);
            box(cx, cy - hh + 5, hw - 2, 2, 1, wall.shade(0.35f));
            if (kind == Kind::Door) {
                box(cx, cy + 3, std::min(11.0f, hw - 6), hh - 3, 4, hex(0x7a4a22));
                cv.fillSolid([=](float a, float b) { return sdf::circle(a, b, cx + 5, cy + 4, 1.8f); },
                             hex(0xf2c94c), 1.0f);
            } else {
                const float ww = std::min(12.0f, hw - 7), wh = hh - 8;
                box(cx, cy, ww + 2, wh + 2, 2, hex(0xffffff));
                box(cx, cy, ww, wh, 1, hex(0x4fb3e8));
                box(cx - ww * 0.35f, cy - wh * 0.3f, ww * 0.25f, wh * 0.35f, 1, hex(0xc9ecff));
            }
            if (kind == Kind::Balcony) {
                box(cx, h - 5.0f, hw, 2.5f, 1, hex(0xffffff));
                for (float x = 4; x < w - 2; x += 6) box(x, h - 9.0f, 1, 4, 0, hex(0xffffff));
            }
            break;
        }
        case Kind::Roof: {
            box(cx, cy, hw, hh, 3, hex(0x8e2f1c));
            box(cx, cy, hw - 2, hh - 2, 3, hex(0xd9542b));
            // The absolute distance to a circle, less 1.2, is a ring 2.4 thick. The bounds reach 9
            // to either side of the centre, enough for its outer radius of 8.2.
            for (float x = 8; x < w - 4; x += 14)
                cv.fill([=](float a, float b) { return std::fabs(sdf::circle(a, b, x, h - 4.0f, 7)) - 1.2f; },
                        [](float, float) { return hex(0x9c3a20); }, 1.0f, x - 9, 0, x + 9, float(h));
            break;
        }
        case Kind::TowerRed:
        case Kind::TowerWhite: {
            const Rgba c = kind == Kind::TowerRed ? hex(0xe0413b) : hex(0xfafafa);
            box(cx, cy, hw, hh, 1, c.shade(-0.45f));
            box(cx, cy, hw - 1.5f, hh - 1.5f, 1, c);
            box(cx - hw * 0.55f, cy, hw * 0.18f, hh - 2, 1, c.shade(0.3f));
            break;
        }
        case Kind::Lamp: {
            box(cx, h - 8.0f, hw, 6, 2, hex(0x3a3a44));
            box(cx, cy - 2, hw - 6, hh - 12, 3, hex(0xffe27a));
            cv.fillSolid([=](float a, float b) { return sdf::circle(a, b, cx, cy - 2, hh * 0.45f); },
                         hex(0xfff6c8), 2.0f);
            cv.fillSolid(
                [=](float a, float b) {
                    return sdf::polygon(a, b, {2.0f, 10.0f, cx, 0.0f, w - 2.0f, 10.0f});
                },
                hex(0xe0413b), 1.2f);
            break;
        }
        case Kind::Flag: {
            cv.fillSolid([=](float a, float b) { return sdf::segment(a, b, 8, 2, 8, h - 2.0f, 2); },
                         hex(0x5a4a3a), 1.0f);
            cv.fillSolid(
                [=](float a, float b) {
                    return sdf::polygon(a, b, {10.0f, 4.0f, w - 4.0f, 12.0f, 10.0f, 22.0f});
                },
                hex(0x2f9be0), 1.2f);
            break;
        }
    }
}

}  // namespace

// The rectangle's origin is its lower left corner, with x measured from the middle of the
// building. For stage 1, position 7, the first row takes 0 to 4, so the piece is the third of five
// in the second row: x = -160 + 2 * 64 = -32 and y = 132 + 40 = 172.
eng::Rect NodeMergeBuilding::pieceRect(int stage, int position) {
    float y = stageBase(stage);
    int first = 0;
    for (const Row& row : rowsOf(stage)) {
        if (position < first + row.pieces) {
            const float w = row.width / row.pieces;
            return eng::Rect(-row.width / 2 + (position - first) * w, y, w, row.height);
        }
        first += row.pieces;
        y += row.height;
    }
    // A position past the last piece gets an empty rectangle at the top of the stage.
    return eng::Rect(0, y, 0, 0);
}

float NodeMergeBuilding::heightUpTo(int stage) {
    // The top of a stage is the base of the next: stage 0 gives 132, stage 4 gives 768.
    return stageBase(std::clamp(stage, 0, LayerMergeBuild::kStages - 1) + 1);
}

NodeMergeBuilding* NodeMergeBuilding::create(int page, const std::array<bool, 29>& handedIn) {
    return eng::createWith<NodeMergeBuilding>([&](NodeMergeBuilding& node) {
        // Set before init, which reads both fields. The clamp keeps the page inside the per-stage
        // tables.
        node.page_ = std::clamp(page, 0, LayerMergeBuild::kStages - 1);
        node.handedIn_ = handedIn;
        return node.init();
    });
}

bool NodeMergeBuilding::init() {
    if (!eng::Node::init()) return false;
    // Sand and a path under the house.
    auto* ground = eng::Sprite::createWithSpriteFrame(
        mergeDrawnFrame("merge/build_ground.png", 600, 40, [](eng::Canvas& cv) {
            cv.fillSolid([](float a, float b) { return sdf::ellipse(a, b, 300, 20, 296, 17); }, hex(0xe6c27a),
                         2.0f);
            cv.fillSolid([](float a, float b) { return sdf::ellipse(a, b, 300, 16, 250, 10); }, hex(0xf2d79c),
                         2.0f);
        }));
    ground->setPosition(eng::Vec2(0, -6));
    addChild(ground, -1, "Ground");
    for (int stage = 0; stage <= page_; ++stage) {
        for (int j = 0; j < LayerMergeBuild::counts[stage]; ++j) {
            // The flags belong to the current page alone; stages below it count as finished
            // whatever the flags say.
            const bool built = stage < page_ || handedIn_[j];
            eng::Node* p = makePiece(stage, j, built);
            // Only the current page's pieces can be looked up or changed later. The array just
            // borrows them, as they are children of this node.
            if (stage == page_) {
                const auto [type, level] = LayerMergeBuild::buildItems[stage][j];
                p->setName(std::to_string(type) + "_" + std::to_string(level));
                p->setTag(j);
                pieces_[j] = p;
            }
        }
    }
    return true;
}

eng::Node* NodeMergeBuilding::makePiece(int stage, int position, bool built) {
    const eng::Rect r = pieceRect(stage, position);
    int row = 0, first = 0;
    for (const Row& rw : rowsOf(stage)) {
        if (position < first + rw.pieces) break;
        first += rw.pieces;
        ++row;
    }
    // The walk stops one past the last row when the position is too high, so the index is held to
    // the last row.
    const int pieces = rowsOf(stage)[std::min<size_t>(row, rowsOf(stage).size() - 1)].pieces;
    const Kind kind = kindOf(stage, row, position - first, pieces);
    // Rounded up so that neighbours overlap slightly instead of leaving a gap: a roof tile of 380
    // / 7 = 54.3 is painted 55 wide.
    const int w = static_cast<int>(std::ceil(r.size.width)), h = static_cast<int>(std::ceil(r.size.height));
    // Pieces of equal kind, stage and size share one picture. The stage is included because it
    // sets the wall colour.
    const std::string name = "merge/build_piece_" + std::to_string(static_cast<int>(kind)) + "_" +
                             std::to_string(stage) + "_" + std::to_string(w) + "x" + std::to_string(h) +
                             ".png";
    auto* sprite = eng::Sprite::createWithSpriteFrame(
        mergeDrawnFrame(name, w, h, [&](eng::Canvas& cv) { paintPiece(cv, kind, stage, w, h); }));
    sprite->setPosition(eng::Vec2(r.getMidX(), r.getMidY()));
    if (!built) {
        // Still to come: a faint outline of the piece.
        sprite->setOpacity(110);
        sprite->setColor(eng::Color3B(150, 190, 240));
    }
    // Higher stages are drawn over lower ones, with the ground at -1 behind them.
    addChild(sprite, stage);
    return sprite;
}

eng::Node* NodeMergeBuilding::piece(int position) const {
    return position >= 0 && position < 29 ? pieces_[position] : nullptr;
}

void NodeMergeBuilding::setHandedIn(int position, bool animate) {
    eng::Node* p = piece(position);
    // This also guards the flag array, as piece gives null outside 0..28.
    if (!p) return;
    handedIn_[position] = true;
    // Takes off the blue tint of the outline; its faint opacity is dealt with separately on both
    // paths below.
    p->setColor(eng::Color3B::WHITE);
    if (!animate) {
        p->setOpacity(255);
        return;
    }
    // The piece starts invisible at half size, is fully opaque and slightly too large after 0.25
    // s, and settles at its normal size after 0.5 s.
    p->setOpacity(0);
    p->setScale(0.5f);
    p->runAction(eng::Spawn::create(
        eng::FadeIn::create(0.25),
        eng::Sequence::create(eng::ScaleTo::create(0.25, 1.2f), eng::ScaleTo::create(0.25, 1.0f))));
}

}  // namespace qb
