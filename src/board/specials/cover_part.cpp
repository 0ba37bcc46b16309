// Covers: their pieces, their marks and their breaking.
#include "board/specials/cover_part.h"

#include <cstdlib>

#include "board/bubble.h"
#include "board/kind_table.h"
#include "eng/action/actions.h"
#include "eng/scene/sprite.h"

namespace qb {

namespace {

// A piece's place and rotation in degrees, in the coordinates of the cover it is a child of.
struct Piece {
    float x, y, rotation;
};

// The order matters: buildCover uses the index for the piece's tag and wobble too, and its count
// of 19 has to match this table, since the loop doesn't check the length.
constexpr Piece kLargePieces[] = {
    {-8.25f, 88.72f, -179.72f}, {-31.75f, 134.19f, 0},       {89.8f, 137.6f, 42.41f},
    {125.87f, 93.54f, -2.37f},  {121.58f, -24.68f, -2.64f},  {146.41f, 30.2f, -78.84f},
    {21.09f, 140.31f, 135.83f}, {-61.79f, -21.97f, 49.45f},  {-91.98f, 35.66f, 94.03f},
    {-65.18f, 79.15f, 22.82f},  {-1.44f, -15.57f, 72.93f},   {-30.82f, 30.85f, 109.5f},
    {92.53f, 41.91f, 39.03f},   {50.01f, 93.31f, 0},         {-30.96f, -73.15f, 28.07f},
    {94.86f, -72.96f, -35.89f}, {31.88f, -74.92f, -106.78f}, {62.81f, -17.87f, -70.19f},
    {32.4f, 38.39f, 61.77f},
};
// The small cover's seven pieces take the large cover's first places with rotations of their own.
constexpr float kSmallRotations[] = {0, -162.98f, 0, 205.64f, -12.93f, 0, 11.51f};

// The wobble of the pieces: each repeats one of these steps and its way back.
constexpr float kWobble[][2] = {{1, -1}, {2, -2}, {-2, -2}, {-2, -2}, {-2, 2}, {-2, 0}, {0, -2}};

constexpr const char* kPieceFrame = "cro_terri_pocket.png";
constexpr const char* kCoverFrame = "enc_hmn_local.png";
// Shared by the cover's growth, the pieces' fade and the burst's removal, so the burst leaves as
// its animations end.
constexpr float kBreakTime = 0.5f;
// The pieces' places spread over about four bubbles; the cover is shown at this scale so that it
// keeps to its own cell.
constexpr float kCoverScale = 0.28f;
// Slightly longer than the 0.3 s that opening or closing takes.
constexpr float kToggleWait = 0.4f;

}  // namespace

// Hangs the cover on the bubble under kCoverTag, which is how breakMarked and toggleCovers find it
// again. A null bubble is ignored.
void CoverPart::buildCover(Bubble* bubble, bool large, bool open) {
    if (!bubble) return;
    eng::Sprite* cover = eng::Sprite::createWithSpriteFrameName(kCoverFrame);
    cover->setPosition(30, 30);
    // Starts at 0.3 * 0.28 = 0.084, stays there for 0.7 s and then grows to 0.28 in 0.3 s.
    cover->setScale(0.3f * kCoverScale);
    bubble->addChild(cover, kCoverZ, kCoverTag);
    cover->runAction(
        eng::Sequence::create(eng::DelayTime::create(0.7), eng::ScaleTo::create(0.3, kCoverScale)));
    const int pieces = large ? 19 : 7;
    // One draw of 0, 0.1 or 0.2 s for the whole cover. It sits inside the repeated sequence, so it
    // comes before each wobble and keeps covers out of step with one another.
    const float wait = static_cast<float>(lrand48() % 3) / 10;
    for (int i = 0; i < pieces; ++i) {
        bubble->setLocalZOrder(100);
        eng::Sprite* piece = eng::Sprite::createWithSpriteFrameName(kPieceFrame);
        piece->setPosition(kLargePieces[i].x, kLargePieces[i].y);
        piece->setRotation(large ? kLargePieces[i].rotation : kSmallRotations[i]);
        cover->addChild(piece, 0, i);
        // The seven steps are reused in turn, so pieces 0, 7 and 14 move alike. The way back is
        // the exact opposite, so a piece doesn't drift however long it repeats.
        const float dx = kWobble[i % 7][0], dy = kWobble[i % 7][1];
        piece->runAction(eng::RepeatForever::create(
            eng::Sequence::create(eng::DelayTime::create(wait), eng::MoveBy::create(0.8, eng::Vec2(dx, dy)),
                                  eng::MoveBy::create(0.8, eng::Vec2(-dx, -dy)))));
    }
    // An open cover is built in full and just hidden, so that toggleCovers can show it later. Its
    // bubble sits one layer below the closed ones.
    if (open) {
        cover->setVisible(false);
        bubble->setLocalZOrder(99);
    }
}

// Cells outside the grid are ignored, and marking a cell twice is the same as once. The mark waits
// for breakMarked; a new shot doesn't clear it.
void CoverPart::mark(int row, int column) {
    if (inside(row, column)) marks_[row][column] = 1;
}

int CoverPart::breakMarked() {
    int broken = 0;
    for (int r = 0; r < board_->rowCount(); ++r) {
        for (int c = 0; c < kGridColumns; ++c) {
            if (!marks_[r][c]) continue;
            Bubble* bubble = board_->bubbleAt(r, c);
            // An empty cell, or one already broken this turn, is passed over with its mark still
            // set.
            if (!bubble || hit_[r][c]) continue;
            marks_[r][c] = 0;
            hit_[r][c] = 1;
            anyHit_ = true;
            ++broken;
            // A copy of the cover bursts where the bubble was, while the bubble itself goes.
            Bubble* burst = Bubble::initWithType(0);
            burst->setPosition(bubble->getPosition());
            board_->layer()->addChild(burst, 1, kCoverTag);
            // Read here because the bubble's type is set to 0 further down.
            const bool large = traitsOf(bubble->getType()).cover == CoverPiece::kCover74;
            buildCover(burst, large, false);
            if (eng::Node* cover = burst->getChildByTag(kCoverTag)) {
                // Drops the delayed growth that buildCover just started, which would otherwise
                // pull the scale back during the burst.
                cover->stopAllActions();
                cover->setVisible(true);
                cover->setScale(kCoverScale);
                cover->runAction(eng::Sequence::create(eng::ScaleTo::create(kBreakTime, 1.2f * kCoverScale),
                                                       eng::Hide::create()));
                for (eng::Node* piece : cover->getChildren()) {
                    piece->stopAllActions();
                    piece->runAction(
                        eng::Sequence::create(eng::FadeOut::create(kBreakTime), eng::Hide::create()));
                }
            }
            burst->runAction(
                eng::Sequence::create(eng::DelayTime::create(kBreakTime), eng::RemoveSelf::create()));
            // Scored while the bubble still has its type and its place in the grid; the lines
            // below take both away.
            board_->scoreCell(r, c, 0.1f);
            bubble->setType(0);
            bubble->setVisible(false);
            board_->clearCell(r, c);
            bubble->removeFromParentAndCleanup(true);
        }
    }
    return broken;
}

// Starts a new turn: covers may toggle again, and cells broken in the last turn count as unbroken.
void CoverPart::onShot() {
    toggled = false;
    // Most shots break no cover: the plane is left alone then.
    if (!anyHit_) return;
    anyHit_ = false;
    for (auto& row : hit_) row.fill(0);
}

// Runs once a turn. Without covers, or on a second call before the next shot, it returns 0;
// otherwise it returns the wait even if no cover changed.
float CoverPart::toggleCovers() {
    if (!hasCovers || toggled) return 0;
    toggled = true;
    for (int r = 0; r < board_->rowCount(); ++r) {
        for (int c = 0; c < kGridColumns; ++c) {
            Bubble* bubble = board_->bubbleAt(r, c);
            if (!isCoveredBubble(bubble) || hit_[r][c]) continue;
            eng::Node* cover = bubble->getChildByTag(kCoverTag);
            if (!cover) continue;
            cover->stopAllActions();
            // The cover's visibility is the only record of open or closed, so the Hide at the end
            // of closing is what makes the next toggle open it.
            if (cover->isVisible()) {
                bubble->setLocalZOrder(kCoverZ - 1);
                cover->setScale(kCoverScale);
                cover->runAction(eng::Sequence::create(eng::ScaleTo::create(0.3, 0.3f * kCoverScale),
                                                       eng::Hide::create()));
                // The pieces' own actions aren't stopped here, so the wobble goes on under the
                // fade.
                for (eng::Node* piece : cover->getChildren())
                    piece->runAction(eng::Sequence::create(eng::FadeOut::create(0.3), eng::Hide::create()));
            } else {
                bubble->setLocalZOrder(kCoverZ);
                cover->setScale(0);
                cover->setVisible(true);
                cover->runAction(eng::ScaleTo::create(0.3, kCoverScale));
                for (eng::Node* piece : cover->getChildren()) {
                    // Closing hid the pieces one by one, so showing the cover alone wouldn't bring
                    // them back.
                    piece->setVisible(true);
                    piece->runAction(eng::FadeIn::create(0.3));
                }
            }
        }
    }
    return kToggleWait;
}

}  // namespace qb
