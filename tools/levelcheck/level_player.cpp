// Playing one level headless through the real level scene, choosing each shot greedily.
#include "level_player.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "app/composition.h"
#include "board/bubble.h"
#include "board/bubble_board_layer.h"
#include "board/kind_table.h"
#include "core/desktop_bridge.h"
#include "core/game_app.h"
#include "core/host_options.h"
#include "eng/audio/audio_engine.h"
#include "eng/io/clock.h"
#include "eng/io/file_utils.h"
#include "eng/io/key_value_store.h"
#include "eng/platform/host_bridge.h"
#include "eng/runtime/director.h"
#include "eng/ui/widget.h"
#include "level/item_star_meter.h"
#include "level/layer_bubble_guide.h"
#include "level/layer_game_root.h"
#include "level/layer_guide.h"

namespace levelcheck {

namespace {

using qb::BubbleBoardLayer;
using qb::GridCell;

constexpr double kFrame = 1.0 / 60;
constexpr int kMaxFrames = 60 * 60 * 30;  // half an hour of play is a stuck level
constexpr int kAngles = 129;              // candidate directions, 26 to 154 degrees
constexpr float kPressReach = 400;        // how far from the shooter the finger aims

// The board as the greedy rule sees it: kinds and overlays per cell.
struct Snapshot {
    int rows = 0;
    int kind[qb::kGridRows][qb::kGridColumns] = {};
    int overlay[qb::kGridRows][qb::kGridColumns] = {};
    bool parity = false;
    int sign(int r) const { return qb::rowSignFor(r, parity); }
};

Snapshot snapshotOf(const BubbleBoardLayer& board) {
    Snapshot s;
    s.rows = board.rowCount();
    s.parity = board.getRowParityFlag();
    for (int r = 0; r < s.rows; ++r) {
        for (int c = 0; c < qb::kGridColumns; ++c) {
            if (const qb::Bubble* b = board.bubbleAt(r, c)) {
                s.kind[r][c] = b->getType();
                s.overlay[r][c] = b->getOverlayType();
            }
        }
    }
    return s;
}

bool occupied(const Snapshot& s, int r, int c) { return qb::isInsideGrid(r, c) && s.kind[r][c] != 0; }

// The value of a shot of `colour` landing in `cell`: freed targets first, then what pops and falls,
// else the size of the group it grows.
long valueOf(Snapshot s, GridCell cell, int colour) {
    // A valid cell may still lie below the grid's last row: no shot lands there.
    if (!qb::isInsideGrid(cell.row, cell.column) || occupied(s, cell.row, cell.column)) return -1;
    s.kind[cell.row][cell.column] = colour;
    s.overlay[cell.row][cell.column] = 0;
    s.rows = std::max(s.rows, std::min(cell.row + 1, qb::kGridRows));

    std::vector<GridCell> group, stack{cell};
    static bool seen[qb::kGridRows][qb::kGridColumns];
    for (auto& row : seen)
        for (bool& v : row) v = false;
    while (!stack.empty()) {
        const GridCell g = stack.back();
        stack.pop_back();
        if (!occupied(s, g.row, g.column) || seen[g.row][g.column]) continue;
        if (s.kind[g.row][g.column] != colour || !qb::canJoinGroup(colour, s.overlay[g.row][g.column]))
            continue;
        seen[g.row][g.column] = true;
        group.push_back(g);
        if (qb::stopsGroupFill(s.overlay[g.row][g.column])) continue;
        for (const GridCell& n : qb::neighbourCells(g.row, g.column, s.sign(g.row))) stack.push_back(n);
    }
    if (group.size() < 3) return static_cast<long>(group.size());

    int freed = 0;
    for (const GridCell& g : group) {
        freed += s.overlay[g.row][g.column] == qb::kOverlayRescueTarget;
        s.kind[g.row][g.column] = 0;
    }
    // What no longer hangs from row 0 falls.
    static bool held[qb::kGridRows][qb::kGridColumns];
    for (auto& row : held)
        for (bool& v : row) v = false;
    stack.clear();
    for (int c = 0; c < qb::kGridColumns; ++c) stack.push_back({0, c});
    while (!stack.empty()) {
        const GridCell g = stack.back();
        stack.pop_back();
        if (!occupied(s, g.row, g.column) || held[g.row][g.column]) continue;
        held[g.row][g.column] = true;
        for (const GridCell& n : qb::neighbourCells(g.row, g.column, s.sign(g.row))) stack.push_back(n);
    }
    int dropped = 0;
    for (int r = 0; r < s.rows; ++r) {
        for (int c = 0; c < qb::kGridColumns; ++c) {
            if (!occupied(s, r, c) || held[r][c] || qb::isGearKind(s.kind[r][c])) continue;
            ++dropped;
            freed += s.overlay[r][c] == qb::kOverlayRescueTarget;
        }
    }
    return 1000000L * freed + 1000L * static_cast<long>(group.size() + static_cast<size_t>(dropped)) + 100;
}

eng::Vec2 direction(int i) {
    const float degrees = 26.0f + 128.0f * static_cast<float>(i) / static_cast<float>(kAngles - 1);
    const float a = degrees * 3.14159265f / 180.0f;
    return eng::Vec2(std::cos(a), std::sin(a));
}

// The direction with the best value; ties go to the first (the right-most) candidate.
eng::Vec2 chooseDirection(BubbleBoardLayer& board) {
    const Snapshot s = snapshotOf(board);
    const int colour = board.getCurrentBubble() ? board.getCurrentBubble()->getType() : 0;
    const eng::Vec2 from = board.getShooterPosition();
    long best = -2;
    eng::Vec2 chosen(0, 1);
    for (int i = 0; i < kAngles; ++i) {
        const eng::Vec2 d = direction(i);
        board.predictGuidePath(from, d);
        const long v = valueOf(s, board.getGuideLandingCell(), colour);
        if (v > best) {
            best = v;
            chosen = d;
        }
    }
    return chosen;
}

// The hint popup of the first levels and the tutorial overlay cover the board until their button
// (the overlay's target) is tapped; the button's centre in world points, or false when neither shows.
bool centreOf(const eng::Node* n, eng::Vec2& at) {
    if (!n || !n->isVisible()) return false;
    const eng::Size size = n->getContentSize();
    at = n->convertToWorldSpace(eng::Vec2(size.width / 2, size.height / 2));
    return true;
}

bool findHintButton(eng::Node* node, eng::Vec2& at) {
    if (!node) return false;
    if (auto* hint = dynamic_cast<qb::LayerBubbleGuide*>(node); hint && !hint->isClosing())
        return centreOf(hint->getMainButton(), at);
    if (auto* guide = dynamic_cast<qb::LayerGuide*>(node); guide && guide->isShowing()) {
        for (const eng::ui::Widget* button :
             {guide->getTapButton(), guide->getSecondButton(), guide->getThirdButton()}) {
            if (button && button->isVisible() && button->getPositionX() < qb::LayerGuide::kOffScreenX &&
                centreOf(button, at))
                return true;
        }
    }
    for (eng::Node* child : node->getChildren())
        if (findHintButton(child, at)) return true;
    return false;
}

bool readyToShoot(const BubbleBoardLayer& board) {
    return !board.isIntroRunning() && board.isBoardTouchEnabled() && board.isShooterReady() &&
           !board.isShotFlying() && !board.isReloading() && !board.isTurnRunning() &&
           board.getCurrentBubble() && board.getRemainingBubbleCount() > 0;
}

}  // namespace

LevelResult playLevel(int level, const std::string& assetsDir, const std::string& dataDir, int extraShots) {
    LevelResult result;
    result.level = level;

    qb::HostOptions options;
    options.headless = true;
    options.level = level;
    options.hasSeed = true;
    options.seed = kSeed;
    options.dataDir = dataDir;
    options.assetsDir = assetsDir;
    options.clock = kClock;
    qb::setHostOptions(options);
    eng::FileUtils::getInstance()->setResourceRoot(assetsDir);
    eng::KeyValueStore::setDataFolder(dataDir);
    eng::clock::LocalDate date;
    eng::clock::parseLocal(kClock, date);
    eng::clock::setFixed(date);
    srand48(kSeed);
    qb::DesktopBridge bridge{qb::DesktopBridge::Config{}};
    eng::platform::setBridge(&bridge);
    eng::AudioEngine::setBackend(std::make_unique<eng::SilentAudioBackend>());

    qb::registerGameModules();
    qb::GameApp app;
    if (!app.applicationDidFinishLaunching()) {
        result.note = "the game did not start";
        return result;
    }
    eng::Director* director = eng::Director::getInstance();
    eng::GLView* view = director->getOpenGLView();
    auto frame = [&] {
        bridge.update(director->getTotalTime());
        eng::clock::advance(kFrame);
        director->step(kFrame);
    };

    int frames = 0;
    bool supplied = false;
    while (frames < kMaxFrames) {
        BubbleBoardLayer* board = BubbleBoardLayer::getInstance();
        if (!board) {
            frame();
            ++frames;
            continue;
        }
        if (!supplied) {
            board->setRemainingBubbleCount(board->getRemainingBubbleCount() + extraShots);
            supplied = true;
        }
        if (board->isLevelWon() || board->isLevelDecided()) break;
        if (!readyToShoot(*board)) {
            frame();
            ++frames;
            continue;
        }
        // Press, drag to the chosen direction and release, a frame apart, as a finger would.
        const eng::Vec2 d = chooseDirection(*board);
        const eng::Vec2 shooter = board->getShooterPosition();
        const eng::Vec2 start = board->convertToWorldSpace(shooter + eng::Vec2(0, kPressReach));
        const eng::Vec2 aim = board->convertToWorldSpace(shooter + d * kPressReach);
        const int before = board->getRemainingBubbleCount();
        eng::Vec2 f = view->designToFrame(start);
        view->handleTouchBegan(0, f.x, f.y);
        frame();
        for (int k = 1; k <= 4; ++k) {
            f = view->designToFrame(start + (aim - start) * (static_cast<float>(k) / 4));
            view->handleTouchMoved(0, f.x, f.y);
            frame();
        }
        view->handleTouchEnded(0, f.x, f.y);
        frame();
        frames += 6;
        if (!board->isShooterReady() || board->isShotFlying() || board->getRemainingBubbleCount() != before) {
            ++result.fired;
            // The flight starts a moment after the release; once it is over the snap is known.
            for (int k = 0; k < 60 && !board->isShotFlying(); ++k, ++frames) frame();
            for (int k = 0; k < 60 * 20 && board->isShotFlying(); ++k, ++frames) frame();
            result.guideHits += board->lastShotHitPrediction();
        } else {
            // The touch went elsewhere (a notice on top): close the hint, or let time pass.
            eng::Vec2 button;
            if (findHintButton(director->getRunningScene(), button)) {
                f = view->designToFrame(button);
                view->handleTouchBegan(0, f.x, f.y);
                frame();
                view->handleTouchEnded(0, f.x, f.y);
                frame();
                frames += 2;
            }
            for (int k = 0; k < 30; ++k) frame();
            frames += 30;
        }
    }

    BubbleBoardLayer* board = BubbleBoardLayer::getInstance();
    if (board && (board->isLevelWon() || board->isLevelDecided())) {
        result.finished = true;
        result.won = board->isLevelWon();
        if (result.won) {
            result.rescued = board->getRescueTargetCount() > 0 &&
                             board->getNormalBubbleSubTolboCount() >= board->getRescueTargetCount();
            result.shotsLeft = board->getWonShotsLeft();
            // The bonus pays each shot left; its hand-off comes after the last label. A measuring run's
            // score means nothing, so it does not wait for the bonus.
            const int wait = extraShots > 0 ? 0 : static_cast<int>((3.5 + 0.1 * result.shotsLeft) * 60);
            for (int k = 0; k < wait; ++k) frame();
        }
    } else {
        result.note = "the board did not decide the level in time";
    }
    result.score = qb::ItemStarMeter::score;
    return result;
}

std::string formatResult(const LevelResult& r) {
    char line[160];
    std::snprintf(line, sizeof line, "level %d: %s shots_left %d score %d guide_hits %d of %d", r.level,
                  r.won ? "won" : "lost", r.shotsLeft, r.score, r.guideHits, r.fired);
    return line;
}

}  // namespace levelcheck
