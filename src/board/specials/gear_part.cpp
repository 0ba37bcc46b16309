// Gears: the gear groups and their rings, the turn of the rings and the blast of free gears.
#include "board/specials/gear_part.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "board/bubble.h"
#include "board/kind_table.h"
#include "eng/action/actions.h"
#include "eng/layout/layout_loader.h"
#include "eng/scene/animation.h"
#include "eng/scene/sprite.h"
#include "formats/name_table.h"

namespace qb {

namespace {
// Gears of this kind turn against the clock; the code treats other gear kinds as turning with it.
constexpr BubbleType kGearAgainstClock = 135;
constexpr int kRotationRows = 15;
constexpr int kBlastFrames = 7;
// Seven frames of 0.11 s make a blast of 0.77 s.
constexpr float kBlastFrameTime = 0.11f;
constexpr int kBlastZ = 20;
// Plates lie under the bubbles; gears and their teeth over them.
constexpr int kGearNodeZ = 0;
constexpr int kGearZ = 20;
constexpr int kToothZ = 20;
constexpr float kGearRotation = 90;
constexpr float kBodyWidth = 180;
constexpr float kBodyHeight = 163;
constexpr const char* kInnerGearFrame = "sin_proje_noisygear_2.png";
constexpr const char* kToothFrame = "sin_proje_noisygear_6.png";
// The teeth sit on the gear's rim, a step of the rim apart.
constexpr float kRimRadius = 34;
constexpr float kToothStep = 20;
// Degrees in a radian: atan2, cos and sin work in radians, node rotations in degrees.
constexpr float kDegrees = 57.29578f;

// The frames are numbered from 1, so the prefix is followed by 1.png to 7.png.
eng::Animation* blastAnimation(const char* prefix) {
    eng::Animation* animation = eng::Animation::create();
    for (int i = 1; i <= kBlastFrames; ++i)
        animation->addSpriteFrameWithName(prefix + std::to_string(i) + ".png");
    animation->setDelayPerUnit(kBlastFrameTime);
    return animation;
}
}  // namespace

// Builds the state in the order it depends on: gear groups first, then the rings around them, then
// the order of travel along each ring, and last the plates and teeth, which read the ids.
void GearPart::onBuilt() {
    for (auto& row : gearIds_) row.fill(0);
    for (auto& row : ringIds_) row.fill(0);
    for (auto& row : gearNodes_) row.fill(nullptr);
    for (auto& row : toothNodes_) row.fill(nullptr);
    gearCount_ = 0;
    const int rows = board_->rowCount();
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < kGridColumns; ++c) {
            const Bubble* bubble = board_->bubbleAt(r, c);
            // A cell that already has an id was reached from an earlier gear of its group. Ids
            // count from 1, since 0 means no gear.
            if (!bubble || !isGearKind(bubble->getType()) || gearIds_[r][c]) continue;
            hasGears = true;
            initGear(r, c, ++gearCount_);
        }
    }
    buildRings();
    orderRings();
    if (!hasGears) return;
    buildGearNodes();
    buildTeeth();
}

// Turns and raises the gear bubbles, lays a plate under each and picks the frame for gears inside
// a row's run. If the layout gives no node, the cell simply has no plate, so users of gearNodes_
// test for null.
void GearPart::buildGearNodes() {
    const char* file = getNameTableEntry(kGearNodeEntry);
    for (int r = 0; r < kGridRows; ++r) {
        int runStart = 0;
        for (int c = 0; c < kGridColumns; ++c) {
            Bubble* gear = gearIds_[r][c] ? board_->bubbleAt(r, c) : nullptr;
            if (!gear) continue;
            gear->setRotation(kGearRotation);
            gear->setLocalZOrder(kGearZ);
            if (eng::Node* plate = eng::LayoutLoader::createNode(file)) {
                if (eng::Node* body = plate->getChildByName(getNameTableEntry(kGearBodyEntry)))
                    body->setContentSize(eng::Size(kBodyWidth, kBodyHeight));
                board_->layer()->addChild(plate, kGearNodeZ);
                board_->flyInToCell(plate, r, c);
                gearNodes_[r][c] = plate;
            }
            // A run of gears of one kind along the row: the cells inside it show the run's middle.
            const BubbleType kind = gear->getType();
            const Bubble* before = c > 0 ? board_->bubbleAt(r, c - 1) : nullptr;
            if (!before || before->getType() != kind || !gearIds_[r][c - 1]) runStart = c;
            int runEnd = c;
            while (runEnd + 1 < kGridColumns && gearIds_[r][runEnd + 1] && board_->bubbleAt(r, runEnd + 1) &&
                   board_->bubbleAt(r, runEnd + 1)->getType() == kind)
                ++runEnd;
            // Gears of one kind in columns 3 to 6 give runStart 3 and runEnd 6, so columns 4 and 5
            // show the inner frame. A run of two has no inside.
            if (runEnd - runStart + 1 >= 3 && c > runStart && c < runEnd)
                gear->setSpriteFrame(kInnerGearFrame);
        }
    }
}

// Gives each ring cell that touches a gear of its group a holder node with its share of the teeth.
// The holder stands at the ring cell while the teeth circle the gear's centre, so their positions
// are relative to the cell.
void GearPart::buildTeeth() {
    for (int r = 0; r < kGridRows; ++r) {
        for (int c = 0; c < kGridColumns; ++c) {
            const int id = ringIds_[r][c];
            if (!id) continue;
            // The first gear cell of the ring next to the cell, in neighbour order.
            GridCell gearCell{};
            for (const GridCell& n : neighbourCells(r, c, board_->rowSignFlag(r))) {
                if (isInsideGrid(n.row, n.column) && gearIds_[n.row][n.column] == id) {
                    gearCell = n;
                    break;
                }
            }
            const Bubble* gear =
                gearCell.isValid() ? board_->bubbleAt(gearCell.row, gearCell.column) : nullptr;
            if (!gear) continue;
            const eng::Vec2 centre = board_->cellToPosition(r, c);
            const eng::Vec2 toGear = board_->cellToPosition(gearCell.row, gearCell.column) - centre;
            // The direction from the gear to this ring cell. With the gear at (-60, 0) from the
            // cell it is 0 degrees: tooth 1 sits at 20, tooth 2 at 0, and so on down.
            const float facing = std::atan2(-toGear.y, -toGear.x) * kDegrees;
            eng::Node* holder = eng::Node::create();
            // The tag keeps the gear's kind with the teeth, so turnTeeth can tell the direction
            // without looking for the gear.
            holder->setTag(gear->getType());
            for (int i = 0; i < kTeethPerCell; ++i) {
                // Tooth 1 leads against the clock; each next one a rim step behind it.
                const float angle = facing + kToothStep * static_cast<float>(1 - i);
                eng::Sprite* tooth = eng::Sprite::createWithSpriteFrameName(kToothFrame);
                // Tags run from 1 without gaps; turnTeeth collects the teeth by counting up and
                // stops at the first one missing.
                tooth->setTag(i + 1);
                tooth->setPosition(
                    toGear + eng::Vec2(std::cos(angle / kDegrees), std::sin(angle / kDegrees)) * kRimRadius);
                // Node rotation grows with the clock while the angle grows against it, hence the
                // sign.
                tooth->setRotation(-angle);
                holder->addChild(tooth);
            }
            board_->layer()->addChild(holder, kToothZ);
            board_->flyInToCell(holder, r, c);
            toothNodes_[r][c] = holder;
        }
    }
}

void GearPart::forEachGearNode(const std::function<void(eng::Node*)>& fn) const {
    for (int r = 0; r < kGridRows; ++r) {
        for (int c = 0; c < kGridColumns; ++c) {
            if (gearNodes_[r][c]) fn(gearNodes_[r][c]);
            if (toothNodes_[r][c]) fn(toothNodes_[r][c]);
        }
    }
}

// Moves each tooth one place along the rim and then puts it back where it started. As the teeth
// share one frame, the jump back doesn't show, and the next turn starts from the same places.
void GearPart::turnTeeth(int fromRow) {
    struct Place {
        eng::Vec2 position;
        float rotation;
    };
    for (int r = fromRow; r < kGridRows; ++r) {
        for (int c = 0; c < kGridColumns; ++c) {
            eng::Node* holder = toothNodes_[r][c];
            if (!holder) continue;
            std::vector<eng::Node*> teeth;
            std::vector<Place> places;
            for (int tag = 1; tag <= kTeethPerCell; ++tag) {
                eng::Node* tooth = holder->getChildByTag(tag);
                if (!tooth) break;
                teeth.push_back(tooth);
                places.push_back({tooth->getPosition(), tooth->getRotation()});
            }
            const std::size_t n = teeth.size();
            const bool againstClock = holder->getTag() == kGearAgainstClock;
            // With three teeth against the clock, tooth 2 moves to place 1 and tooth 3 to place 2,
            // while tooth 1 is hidden for the turn. With the clock, 1 goes to 2, 2 to 3, and 3 is
            // hidden.
            for (std::size_t i = 0; i < n; ++i) {
                // Against the clock the leading tooth 1 leaves the rim and the others take its place
                // one after another; with the clock the last one leaves.
                const bool leaves = againstClock ? i == 0 : i + 1 == n;
                const Place& own = places[i];
                const Place& target = againstClock ? places[leaves ? i : i - 1] : places[leaves ? i : i + 1];
                eng::Node* tooth = teeth[i];
                eng::Sequence* move =
                    leaves ? eng::Sequence::create(eng::Hide::create(), eng::DelayTime::create(kTurnTime),
                                                   eng::Show::create())
                           : eng::Sequence::create(
                                 eng::Show::create(),
                                 eng::Spawn::create(eng::MoveTo::create(kTurnTime, target.position),
                                                    eng::RotateTo::create(kTurnTime, target.rotation)));
                tooth->stopAllActions();
                tooth->setPosition(own.position);
                tooth->setRotation(own.rotation);
                // Waits moveDelay like the gears and the ring's bubbles, so all of them start
                // together. The closing call holds its own copy of the place, because the list is
                // gone by then.
                tooth->runAction(eng::Sequence::create(eng::DelayTime::create(moveDelay), move,
                                                       eng::CallFunc::create([tooth, own] {
                                                           tooth->setPosition(own.position);
                                                           tooth->setRotation(own.rotation);
                                                       })));
            }
        }
    }
}

void GearPart::removeTeeth(int row, int column) {
    if (!isInsideGrid(row, column) || !toothNodes_[row][column]) return;
    toothNodes_[row][column]->removeFromParentAndCleanup(true);
    // The other walks over toothNodes_ take a non-null entry for a live node.
    toothNodes_[row][column] = nullptr;
}

// Floods outwards from one gear with a stack of its own instead of recursion. A cell may be pushed
// several times; the id check drops the repeats and ends the loop. Gears that touch share a group
// even if their kinds differ.
void GearPart::initGear(int row, int column, int id) {
    std::vector<GridCell> stack{{row, column}};
    while (!stack.empty()) {
        const GridCell cell = stack.back();
        stack.pop_back();
        if (!isInsideGrid(cell.row, cell.column) || gearIds_[cell.row][cell.column]) continue;
        const Bubble* bubble = board_->bubbleAt(cell.row, cell.column);
        if (!bubble || !isGearKind(bubble->getType())) continue;
        gearIds_[cell.row][cell.column] = id;
        for (const GridCell& n : neighbourCells(cell.row, cell.column, board_->rowSignFlag(cell.row)))
            stack.push_back(n);
    }
}

// A ring is made of the cells next to a group that hold no gear, with or without a bubble in them.
// A cell between two groups goes to the one whose gear is scanned first, so no cell is in two
// rings.
void GearPart::buildRings() {
    for (int r = 0; r < kGridRows; ++r) {
        for (int c = 0; c < kGridColumns; ++c) {
            const int id = gearIds_[r][c];
            if (!id) continue;
            for (const GridCell& n : neighbourCells(r, c, board_->rowSignFlag(r))) {
                if (!isInsideGrid(n.row, n.column) || gearIds_[n.row][n.column] || ringIds_[n.row][n.column])
                    continue;
                // A shifted row has no eleventh-column cell.
                if (board_->rowSignFlag(n.row) == 0 && n.column == kGridColumns - 1) continue;
                ringIds_[n.row][n.column] = id;
            }
        }
    }
}

// Fills next_ with the cell each ring cell passes its bubble to. It has to run again whenever ring
// cells are dropped, as blastGears does. Cells outside a ring keep an invalid successor.
void GearPart::orderRings() {
    for (auto& row : next_) row.fill(GridCell{});
    for (int id = 1; id <= gearCount_; ++id) {
        eng::Vec2 centre;
        int gears = 0;
        BubbleType kind = kGearAgainstClock;
        std::vector<GridCell> ring;
        for (int r = 0; r < kGridRows; ++r) {
            for (int c = 0; c < kGridColumns; ++c) {
                if (gearIds_[r][c] == id) {
                    centre = centre + board_->cellToPosition(r, c);
                    // The first gear scanned decides the direction for the whole group. This
                    // relies on a bubble standing wherever a gear id is set; blastGears clears
                    // both.
                    if (gears++ == 0) kind = board_->bubbleAt(r, c)->getType();
                }
                if (ringIds_[r][c] == id) ring.push_back({r, c});
            }
        }
        if (gears == 0 || ring.empty()) continue;
        centre = centre * (1.0f / static_cast<float>(gears));
        auto angle = [&](const GridCell& cell) {
            const eng::Vec2 d = board_->cellToPosition(cell.row, cell.column) - centre;
            return std::atan2(d.y, d.x);
        };
        // Around the group's centre by angle, so that the successor is a permutation of the ring.
        std::sort(ring.begin(), ring.end(),
                  [&](const GridCell& a, const GridCell& b) { return angle(a) < angle(b); });
        const std::size_t n = ring.size();
        const bool againstClock = kind == kGearAgainstClock;
        for (std::size_t i = 0; i < n; ++i) {
            // Angles grow against the clock. In a ring of six, cell 5 passes to cell 0 against the
            // clock, and cell 0 to (0 + 5) % 6 = 5 with it. Adding n first keeps the unsigned
            // index from going below zero.
            const GridCell& to = againstClock ? ring[(i + 1) % n] : ring[(i + n - 1) % n];
            next_[ring[i].row][ring[i].column] = to;
        }
    }
}

// A cell without a successor gives itself, so its bubble would stay in place.
GridCell GearPart::nextRingCell(int row, int column) const {
    if (!isInsideGrid(row, column) || !ringIds_[row][column] || !next_[row][column].isValid())
        return {row, column};
    return next_[row][column];
}

// Tells whether the gear's group still touches a bubble that isn't a gear. It looks at the
// neighbours themselves and not at ringIds_, so a bubble in a cell that belongs to another group's
// ring counts too.
bool GearPart::isInGearRing(int row, int column) const {
    const int id = gearIdAt(row, column);
    if (!id) return false;
    for (int r = 0; r < kGridRows; ++r) {
        for (int c = 0; c < kGridColumns; ++c) {
            if (gearIds_[r][c] != id) continue;
            for (const GridCell& n : neighbourCells(r, c, board_->rowSignFlag(r))) {
                if (isInsideGrid(n.row, n.column) && !gearIds_[n.row][n.column] &&
                    board_->bubbleAt(n.row, n.column))
                    return true;
            }
        }
    }
    return false;
}

// Finds out whether some group has lost all the bubbles around it, and sets freeGear and moveDelay
// for the steps that follow in onTurnEnd.
void GearPart::checkGearRingsSupported() {
    freeGear = false;
    moveDelay = 0;
    if (!hasGears) return;
    std::vector<std::uint8_t> checked(static_cast<std::size_t>(gearCount_) + 1, 0);
    for (int r = 0; r < kGridRows && !freeGear; ++r) {
        for (int c = 0; c < kGridColumns; ++c) {
            const int id = gearIds_[r][c];
            if (!id || checked[static_cast<std::size_t>(id)]) continue;
            // One cell per group is enough, as isInGearRing answers for the group as a whole.
            checked[static_cast<std::size_t>(id)] = 1;
            if (!isInGearRing(r, c)) freeGear = true;
        }
    }
    // The remaining rings hold back this long, so the blast is seen first.
    if (freeGear) moveDelay = kFreeGearDelay;
}

// Passes the bubbles of the rings on by one cell. The grid changes at once, while the nodes are
// still waiting or moving, so code that reads the grid afterwards sees the new places.
void GearPart::rotateGears() {
    const int rows = board_->rowCount();
    // The rings of the lower board turn: from the first row above them that has no ring cells.
    int top = std::max(0, rows - kRotationRows);
    auto hasRingCells = [&](int r) {
        for (int c = 0; c < kGridColumns; ++c)
            if (ringIds_[r][c]) return true;
        return false;
    };
    while (top > 0 && hasRingCells(top)) --top;

    struct Move {
        GridCell from, to;
        Bubble* bubble;
    };
    turnTeeth(top);
    std::vector<Move> moves;
    std::vector<std::pair<GridCell, GridCell>> cellMoves;
    std::vector<GridCell> ringCells;
    for (int r = top; r < kGridRows; ++r) {
        for (int c = 0; c < kGridColumns; ++c) {
            if (gearIds_[r][c]) {
                if (Bubble* gear = board_->bubbleAt(r, c)) {
                    // The sign gives the direction: negative turns against the clock, as for the
                    // teeth.
                    const float by = gear->getType() == kGearAgainstClock ? -120.0f : 120.0f;
                    gear->runAction(eng::Sequence::create(eng::DelayTime::create(moveDelay),
                                                          eng::RotateBy::create(kTurnTime, by)));
                }
            }
            if (!ringIds_[r][c]) continue;
            ringCells.push_back({r, c});
            // Empty ring cells are listed here too, so onRingMoved gets the full step of the
            // rings; moves holds just the cells with a bubble.
            cellMoves.emplace_back(GridCell{r, c}, nextRingCell(r, c));
            if (Bubble* bubble = board_->bubbleAt(r, c))
                moves.push_back({{r, c}, nextRingCell(r, c), bubble});
        }
    }
    // Every target is known before any cell is written: a ring cell whose predecessor was empty ends
    // empty, and no bubble lands on one that has not moved yet.
    for (const GridCell& cell : ringCells) board_->clearCell(cell.row, cell.column);
    for (const Move& move : moves) {
        board_->placeBubble(move.to.row, move.to.column, move.bubble);
        // A ring crosses rows, and the bubble's flag has to follow the shift of the row it lands
        // in.
        move.bubble->setFlag(board_->rowSignFlag(move.to.row) != 0);
        // By the step between the cells, so that a scroll of the board running at the same time adds up.
        const eng::Vec2 by = board_->cellToPosition(move.to.row, move.to.column) -
                             board_->cellToPosition(move.from.row, move.from.column);
        move.bubble->runAction(
            eng::Sequence::create(eng::DelayTime::create(moveDelay), eng::MoveBy::create(kTurnTime, by)));
    }
    // The listener is optional. It gets the delay and the duration, so that what it moves can keep
    // time with the bubbles.
    if (onRingMoved) onRingMoved(cellMoves, moveDelay, kTurnTime);
}

// Removes the gears of groups that touch no bubble any more and returns how many went. It does
// nothing unless checkGearRingsSupported has set freeGear.
int GearPart::blastGears() {
    if (!hasGears || !freeGear) return 0;
    // Collected in full before the first one goes, so that each gear is judged on the unchanged
    // board.
    std::vector<GridCell> free;
    for (int r = 0; r < kGridRows; ++r)
        for (int c = 0; c < kGridColumns; ++c)
            if (gearIds_[r][c] && !isInGearRing(r, c)) free.push_back({r, c});
    for (const GridCell& cell : free) {
        // Kept because the ring cells below are matched by it; the gear's own entry is zeroed
        // last.
        const int id = gearIds_[cell.row][cell.column];
        if (Bubble* gear = board_->bubbleAt(cell.row, cell.column)) {
            gear->setVisible(false);
            board_->clearCell(cell.row, cell.column);
            gear->removeFromParentAndCleanup(true);
        }
        const eng::Vec2 at = board_->cellToPosition(cell.row, cell.column);
        const std::pair<const char*, const char*> looks[] = {{"gear_blast_ef_1_1.png", "gear_blast_ef_1_"},
                                                             {"gear_blast_ef_2_1.png", "gear_blast_ef_2_"}};
        // Two animations play over each other at the gear's place, and both remove themselves.
        for (const auto& [first, prefix] : looks) {
            eng::Sprite* blast = eng::Sprite::createWithSpriteFrameName(first);
            blast->setPosition(at);
            blast->setScale(2);
            board_->layer()->addChild(blast, kBlastZ);
            blast->runAction(eng::Sequence::create(eng::Animate::create(blastAnimation(prefix)),
                                                   eng::Hide::create(), eng::RemoveSelf::create()));
        }
        if (eng::Node* plate = gearNodes_[cell.row][cell.column]) {
            plate->removeFromParentAndCleanup(true);
            gearNodes_[cell.row][cell.column] = nullptr;
        }
        // The group's ring cells become ordinary cells and lose their teeth. A cell next to two
        // gears of the group is cleared once, because its id is 0 the second time. Rings of other
        // groups are left as they are.
        for (const GridCell& n : neighbourCells(cell.row, cell.column, board_->rowSignFlag(cell.row))) {
            if (isInsideGrid(n.row, n.column) && ringIds_[n.row][n.column] == id) {
                ringIds_[n.row][n.column] = 0;
                removeTeeth(n.row, n.column);
            }
        }
        gearIds_[cell.row][cell.column] = 0;
    }
    // Counted afresh, since other groups may remain. Once it is false, later turn ends skip the
    // gears.
    hasGears = false;
    for (const auto& row : gearIds_)
        for (int id : row) hasGears = hasGears || id != 0;
    // The successors still hold the dropped ring cells, so they are worked out again before
    // rotateGears follows them.
    orderRings();
    return static_cast<int>(free.size());
}

// The order is fixed: the check sets freeGear and moveDelay, the blast needs the first, and the
// turn needs the second as well as the rings that are left. Returns 0 without gears or when they
// have turned already; otherwise the delay, the turn and 0.1 s to spare.
float GearPart::onTurnEnd(float /*settled*/) {
    if (!hasGears || turned) return 0;
    turned = true;
    checkGearRingsSupported();
    const float delay = moveDelay;
    blastGears();
    rotateGears();
    return delay + kTurnTime + 0.1f;
}

}  // namespace qb
