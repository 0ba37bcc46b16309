/*
 * Draws the map of the five boards and leads the player into the current one. init reads the
 * current board, gives the islands their state, pays a finished series, and plays the advance and
 * the first-time guide when their stored flags ask for it. The buttons report to press, which
 * decides from shown_, unlocking_ and closing_ whether a tap counts. showBoard sets shown_
 * together with the button, so what is drawn and what can be pressed agree. Boards count from 0 in
 * the code, while their button tags and names count from 1.
 */
#include "events/boards/layer_dream_dash_levels.h"

#include <algorithm>
#include <string>

#include "core/common_helpers.h"
#include "core/game_clock.h"
#include "core/inventory.h"
#include "core/localisation.h"
#include "core/sound.h"
#include "core/text_table.h"
#include "core/ui_conventions.h"
#include "core/user_store.h"
#include "eng/action/actions.h"
#include "eng/runtime/notification_center.h"
#include "eng/scene/label.h"
#include "eng/scene/sprite.h"
#include "eng/scene/sprite_frame.h"
#include "eng/skeleton/skeleton_animation.h"
#include "eng/ui/layout.h"
#include "events/boards/dream_dash_art.h"
#include "events/boards/layer_dream_dash.h"
#include "events/boards/layer_dream_dash_help.h"
#include "events/boards/layer_sale_dream_dash.h"
#include "home/layer_chest_reward_1.h"
#include "home/scene_home.h"

namespace qb {

namespace {

constexpr float kTallShift = 80;
constexpr int kTextTitle = 550;
constexpr int kTextSeriesPrize = 562;
constexpr int kTextGuide = 563;
constexpr int kTextGuideTap = 564;
constexpr int kTextBoard = 566;
constexpr int kTextDiceShop = 569;
constexpr int kTextEndsIn = 570;
// The islands of the map picture, board 1 at the foot.
constexpr std::array<eng::Vec2, 5> kIsles = {{{200, 110}, {520, 330}, {210, 560}, {510, 790}, {230, 1020}}};
constexpr const char* kHandSkel = "hon_beautiful/hon_side/dq_doily_beenies.skel";
constexpr const char* kHandAtlas = "hon_beautiful/hon_side/dq_doily_beenies.atlas";
constexpr const char* kBalloonSkel = "hon_beautiful/hon_rainy/balloon.skel";
constexpr const char* kBalloonAtlas = "hon_beautiful/hon_rainy/balloon.atlas";
// Two balloons drift over the sea between the islands.
constexpr std::array<std::pair<const char*, eng::Vec2>, 2> kBalloons = {
    {{"animation1", {95, 740}}, {"animation2", {620, 500}}}};

// The glyph is also part of the frame name in showBoard, so the three states need three different
// glyphs.
const char* glyphOf(LayerDreamDashLevels::BoardState s) {
    switch (s) {
        case LayerDreamDashLevels::BoardState::Finished:
            return "check";
        case LayerDreamDashLevels::BoardState::Current:
            return "play";
        default:
            return "lock";
    }
}

const char* colourOf(LayerDreamDashLevels::BoardState s) {
    switch (s) {
        case LayerDreamDashLevels::BoardState::Finished:
            return "#43a047";
        case LayerDreamDashLevels::BoardState::Current:
            return "#ff8f00";
        default:
            return "#78909c";
    }
}

}  // namespace

LayerDreamDashLevels* LayerDreamDashLevels::create() { return eng::createAndInit<LayerDreamDashLevels>(); }

// With current 2, boards 0 and 1 are finished, 2 is current, 3 and 4 are locked.
LayerDreamDashLevels::BoardState LayerDreamDashLevels::stateOf(int board, int current) {
    if (board < current) return BoardState::Finished;
    return board == current ? BoardState::Current : BoardState::Locked;
}

bool LayerDreamDashLevels::init() {
    if (!eng::Layer::init()) return false;
    // Moves the whole layer, so the positions below stay the same on tall and normal screens.
    if (isTallScreen()) setPositionY(kTallShift);
    playSoundEffect("yk_pol_classical");
    // Runs only while no show time is stored; with a time in the store, opening the map again
    // leaves it alone.
    if (getStoredInt("dream_showtime", 0) == 0) LayerDreamDash::markShown();

    // Has a size and takes touches but carries no picture. It is taller than the map and lies
    // under it at z -1.
    auto* backdrop = eng::ui::Layout::create();
    backdrop->setContentSize(eng::Size(720, 1600));
    backdrop->setPosition(eng::Vec2(0, -160));
    backdrop->setTouchEnabled(true);
    addChild(backdrop, -1);
    auto* sea = eng::Sprite::createWithSpriteFrame(dashMapFrame());
    sea->setPosition(eng::Vec2(360, 640));
    addChild(sea, 0, "map");

    auto* top = eng::Sprite::createWithSpriteFrame(
        dashStyledFrame("dream_dash/map_top.png", eng::Size(700, 170), "panel", "#5e35b1", "#ffd54f"));
    top->setPosition(eng::Vec2(360, 1190));
    addChild(top, 2);
    eng::Label* title =
        addDashLabel(this, getStringById(kTextTitle), 44, eng::Vec2(360, 1235), eng::Size(460, 60));
    title->setTextColor(eng::Color4B(255, 236, 140, 255));
    addDashLabel(
        this,
        getStringById(kTextSeriesPrize) + " " + TextTable::formatThousands(LayerDreamDash::kSeriesPrize), 24,
        eng::Vec2(360, 1185), eng::Size(600, 34));
    countdown_ = addDashLabel(this, "", 22, eng::Vec2(360, 1145));

    const auto act = [this](int tag) { press(tag); };
    // Turns false as soon as close begins, since the layer and its buttons stay on screen for a
    // moment after that.
    const auto active = [this] { return !closing_; };
    closeButton_ = addDashButton(this, "dream_dash/btn_close.png", eng::Size(70, 70), "#e53935", "cross",
                                 kTagClose, eng::Vec2(672, 1232), act, active);
    addDashButton(this, "dream_dash/btn_map_shop.png", eng::Size(180, 80), "#43a047",
                  getStringById(kTextDiceShop), kTagShop, eng::Vec2(600, 80), act, active);
    addDashButton(this, "dream_dash/btn_help.png", eng::Size(70, 70), "#1e88e5", "question", kTagHelp,
                  eng::Vec2(60, 1232), act, active);

    for (size_t i = 0; i < kBalloons.size(); ++i) {
        auto* balloon = eng::SkeletonAnimation::createWithFile(kBalloonSkel, kBalloonAtlas, 1.0f);
        // The balloons are only decoration: one that fails to load is left out and the map goes on
        // without it.
        if (!balloon) continue;
        balloon->setAnimation(0, kBalloons[i].first, true);
        balloon->setPosition(kBalloons[i].second);
        addChild(balloon, 2, "balloon_" + std::to_string(i + 1));
    }

    // Must lie in 0 to 4, because kIsles and boards_ are indexed with it further down.
    const int current = LayerDreamDash::board();
    for (int i = 0; i < 5; ++i) {
        // The holder keeps the island's place and name label, while showBoard may replace the
        // button inside it. It also takes the scaling of playAdvance, apart from the pulse on the
        // button.
        eng::Node* holder = eng::Node::create();
        holder->setPosition(kIsles[i]);
        addChild(holder, 3, "btn_level_" + std::to_string(i + 1));
        boards_[i] = holder;
        eng::Label* name = addDashLabel(holder, getStringById(kTextBoard) + " " + std::to_string(i + 1), 26,
                                        eng::Vec2(0, -64), eng::Size(180, 34));
        name->setTextColor(eng::Color4B(255, 255, 255, 255));
        showBoard(i, stateOf(i, current));
    }

    // A finished series pays at once; the popup only shows the coins.
    if (const int prize = LayerDreamDash::collectSeriesPrize()) {
        runAction(eng::Sequence::create(
            eng::DelayTime::create(0.3), eng::CallFunc::create([this, prize] {
                playSoundEffect("yk_cup_imagine");
                // On the home scene the popup does not depend on the map, so it stays open when
                // the player leaves the map. Without a home scene it goes onto this layer.
                if (auto* popup = LayerChestReward1::create()) {
                    popup->addStoredRewardItem(kItemCoins, prize);
                    (SceneHome::instance ? static_cast<eng::Node*>(SceneHome::instance) : this)
                        ->addChild(popup, 15);
                }
            })));
    }
    if (getStoredBool("showDiceLevelAni", false)) {
        // Cleared before the show starts, so the advance plays once even if the map is closed
        // halfway.
        setStoredBool("showDiceLevelAni", false);
        // Must follow the loop above: playAdvance needs the holders and sets the current board,
        // already drawn as open, back to locked.
        playAdvance(LayerDreamDash::finishedBoard(), current);
    }
    if (!getStoredBool("showDreamDashLevelGuide", false)) {
        setStoredBool("showDreamDashLevelGuide", true);
        // On the first visit the close button is hidden, which steers the player to the board
        // under the hand.
        showNode(closeButton_, false);
        if (auto* hand = eng::SkeletonAnimation::createWithFile(kHandSkel, kHandAtlas, 1.2f)) {
            hand->setAnimation(0, "animation", true);
            hand->setRotation(90);
            // Hand and tip follow the current island: for board 0 at (200, 110) they stand at
            // (310, 120) and (350, 200).
            hand->setPosition(kIsles[current] + eng::Vec2(110, 10));
            addChild(hand, 6, "hand");
        }
        eng::Label* tip = addDashLabel(this, getStringById(kTextGuideTap), 30,
                                       kIsles[current] + eng::Vec2(150, 90), eng::Size(260, 80));
        tip->setAlignment(eng::TextHAlignment::CENTER, eng::TextVAlignment::CENTER);
        tip->setName("guide");
        eng::Label* welcome =
            addDashLabel(this, getStringById(kTextGuide), 26, eng::Vec2(360, 1060), eng::Size(640, 90));
        welcome->setAlignment(eng::TextHAlignment::CENTER, eng::TextVAlignment::CENTER);
        welcome->setName("guide_text");
    }
    const auto tick = [this](float) {
        if (countdown_)
            countdown_->setString(getStringById(kTextEndsIn) + " " +
                                  formatDuration(std::max(0, LayerDreamDash::getTimeLeft())));
    };
    // Called once by hand so that the label has its text at once and not only after the first
    // second. Time that has run out shows as 0.
    tick(0);
    schedule(tick, 1.0f, "countdown");
    return true;
}

void LayerDreamDashLevels::showBoard(int board, BoardState state) {
    shown_[board] = state;
    eng::Node* holder = boards_[board];
    // Finds nothing on the first call. Later it takes the old button away together with its pulse,
    // so a board never has two buttons.
    holder->removeChildByName("button");
    const std::string frame = std::string("dream_dash/board_") + glyphOf(state) + ".png";
    // Called for its effect: it makes the frame available under this name, and the cache lookup on
    // the next line depends on that.
    dashStyledFrame(frame, eng::Size(120, 120), "icon", "white", "", glyphOf(state));
    eng::SpriteFrame* f = eng::SpriteFrameCache::getInstance()->getSpriteFrameByName(frame);
    // params is a copy, so the new background colour takes effect only through setParams.
    eng::ValueMap params = f->getParams();
    params["bg"] = eng::Value(std::string(colourOf(state)));
    f->setParams(params);
    eng::Node* button = addDashButton(
        holder, frame, eng::Size(120, 120), colourOf(state), "", board + 1, eng::Vec2(0, 20),
        [this](int tag) { press(tag); }, [this] { return !closing_; });
    button->setName("button");
    if (state == BoardState::Current) {
        button->runAction(eng::RepeatForever::create(
            eng::Sequence::create(eng::ScaleTo::create(0.5, 1.08f), eng::ScaleTo::create(0.5, 1.0f))));
    }
}

// Shows the change from one board to the next. The tick swells for 0.5 seconds, the next board
// opens at 0.833, and taps on it count after 0.833 + 1.25 = 2.083 seconds.
void LayerDreamDashLevels::playAdvance(int finished, int current) {
    // The board just finished shows its tick, then the next one opens.
    const int done = std::clamp(finished, 0, 4);
    // Needed beside the locked state: shown_ turns to Current at 0.833 seconds, while the opening
    // animation still has to run.
    unlocking_ = true;
    showBoard(current, BoardState::Locked);
    boards_[done]->runAction(
        eng::Sequence::create(eng::ScaleTo::create(0.25, 1.25f), eng::ScaleTo::create(0.25, 1.0f)));
    runAction(eng::Sequence::create(
        eng::DelayTime::create(0.833), eng::CallFunc::create([this, current] {
            playSoundEffect("yk_pol_nearly");
            showBoard(current, BoardState::Current);
            // Starts small and overshoots to 1.2 before settling at 1.0, all within 0.4 seconds
            // and so before unlocking_ is cleared.
            boards_[current]->setScale(0.2f);
            boards_[current]->runAction(
                eng::Sequence::create(eng::ScaleTo::create(0.3, 1.2f), eng::ScaleTo::create(0.1, 1.0f)));
        }),
        eng::DelayTime::create(1.25), eng::CallFunc::create([this] { unlocking_ = false; })));
}

void LayerDreamDashLevels::press(int tag) {
    // A second tap during the closing delay would otherwise open a layer or close the map twice.
    if (closing_) return;
    playSoundEffect("yk_cli_equivalent");
    if (tag >= 1 && tag <= 5) {
        // Finished and locked boards do nothing; the current one opens once it has unlocked.
        if (unlocking_ || shown_[tag - 1] != BoardState::Current) return;
        SceneHome::showLayer(LayerDreamDash::kLayerBoard);
        close(false);
        return;
    }
    if (tag == kTagClose) {
        playSoundEffect("yk_pol_classical");
        close(true);
    } else if (tag == kTagShop) {
        // A quick second tap finds the layer by its name and does not stack another one on top.
        if (!getChildByName(LayerSaleDreamDash::kName))
            addChild(LayerSaleDreamDash::create(), 12, LayerSaleDreamDash::kName);
    } else if (tag == kTagHelp) {
        if (!getChildByName(LayerDreamDashHelp::kName))
            addChild(LayerDreamDashHelp::create(), 12, LayerDreamDashHelp::kName);
    }
}

void LayerDreamDashLevels::close(bool postChain) {
    // Set before anything else so that press ignores further taps. The layer removes itself 0.4167
    // seconds later, but the notification goes out at once.
    closing_ = true;
    runAction(eng::Sequence::create(eng::DelayTime::create(0.4167), eng::RemoveSelf::create()));
    (void)postChain;
    // Every way out lets the entry chain go on; the board that opens posts again when it closes.
    eng::NotificationCenter::getInstance()->postNotification(SceneHome::kCheckShowLayer);
}

}  // namespace qb
