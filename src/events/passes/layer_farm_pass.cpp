/*
 * Shows the farm pass and handles its collect and close buttons. init() builds every widget once,
 * buildRows() filling the scroll view with one row per step, and refresh() then sets texts, ticks,
 * glows and scroll position from the stored level and collect indices. Collecting goes through the
 * model's collectAll(), which moves those indices, so a refresh() must follow it. Closing first
 * moves on to the next season if the season-end popup was answered.
 */
#include "events/passes/layer_farm_pass.h"

#include <string>

#include "core/common_helpers.h"
#include "core/localisation.h"
#include "core/sound.h"
#include "core/ui_conventions.h"
#include "eng/action/actions.h"
#include "eng/runtime/notification_center.h"
#include "eng/scene/label.h"
#include "eng/scene/sprite.h"
#include "eng/skeleton/skeleton_animation.h"
#include "eng/ui/button.h"
#include "eng/ui/scroll_view.h"
#include "events/boards/board_art.h"
#include "events/boards/board_ui.h"
#include "events/passes/layer_multi_items.h"
#include "events/passes/pass_ui.h"
#include "formats/name_table.h"
#include "home/layer_chest_reward.h"
#include "home/scene_home.h"

namespace qb {

namespace {

constexpr int kTextLevel = 128, kTextHeader = 129, kTextNext = 130, kTextCollectAll = 132, kTextOver = 141;
constexpr int kTagClose = 0, kTagCollect = 1;
constexpr int kPopupZ = 3;
constexpr int kCloseEntry = 11;
constexpr float kRowHeight = 115.45f;
// Twenty rows of 115.45 fill 2309 of these 2320, which leaves 11 below the last row. pointerY() in
// the model has both numbers written out, so a change here must be made there as well.
constexpr float kContentHeight = 2320;
constexpr float kViewWidth = 620, kViewHeight = 740, kViewX = 50, kViewY = 215;
constexpr float kFirstSlotX = 330, kSecondSlotX = 505;
const eng::Size kSlotSize(164, 109);
constexpr const char* kBlueGlow = "hon_beautiful/hon_guess/edging_light_blue/edging_light_blue.skel";
constexpr const char* kYellowGlow = "hon_beautiful/hon_guess/edging_light_yellow/edging_light_yellow.skel";
constexpr const char* kHeaderGlow = "hon_beautiful/hon_guess/Cross_light_square/Cross_light_square.skel";
constexpr unsigned kFirstTrack = 0x4d8fd6, kSecondTrack = 0xe0a526;

}  // namespace

LayerFarmPass* LayerFarmPass::create() { return eng::createAndInit<LayerFarmPass>(); }

bool LayerFarmPass::init() {
    if (!eng::Layer::init()) return false;
    eng::Node* root =
        pass_ui::openScreen(this, "yk_wor_must", 0x5a8f3c, eng::Size(680, 1150), eng::Vec2(360, 640));
    eng::Sprite* inner = board_art::panel(0xf1e4c3, 640, 780);
    inner->setPosition(eng::Vec2(360, 590));
    root->addChild(inner);

    // The header is a sentence: over two lines it keeps a size that reads in every language.
    eng::Label* header = board_ui::text("", 34, eng::Color3B(255, 240, 170));
    header->setAlignment(eng::TextHAlignment::CENTER, eng::TextVAlignment::CENTER);
    setLocalizedText(header, kTextHeader, 2);
    fitTextToBox(header, eng::Size(540, 96));
    header->setPosition(eng::Vec2(340, 1145));
    root->addChild(header, 1);
    eng::ui::Button* close = board_ui::button("X", eng::Size(76, 76), [this] { onButton(kTagClose); });
    close->setPosition(eng::Vec2(655, 1180));
    root->addChild(close, 2, getNameTableEntry(kCloseEntry));

    // The running season: the next step's level and the levels won within the step.
    const bool over = isSeasonOver();
    eng::Node* season = eng::Node::create();
    season->setPosition(eng::Vec2(360, 1065));
    // The season block and the season-over label share one place, and exactly one of them shows.
    // This is decided here once; refresh() rewrites the level, count and bar but leaves both
    // visibilities alone.
    season->setVisible(!over);
    root->addChild(season, 1);
    nextLevel_ = board_ui::text("", 30);
    nextLevel_->setPosition(eng::Vec2(0, 22));
    season->addChild(nextLevel_);
    bar_ = pass_ui::progressBar(360, 34);
    bar_->setPosition(eng::Vec2(0, -24));
    season->addChild(bar_);
    progress_ = board_ui::text("", 24);
    progress_->setPosition(eng::Vec2(0, -24));
    season->addChild(progress_, 1);
    eng::Label* done = board_ui::text(kTextOver, 32, eng::Size(560, 90), eng::Color3B(255, 240, 170));
    done->setPosition(eng::Vec2(360, 1065));
    done->setVisible(over);
    root->addChild(done, 1);

    // The two tracks' headings, each in its glow.
    const unsigned tracks[2] = {kFirstTrack, kSecondTrack};
    // The headings belong to the root and the slots to the scroll view, so the view's own x is
    // added: 50 + 330 = 380 and 50 + 505 = 555 put each heading over its column.
    const float xs[2] = {kViewX + kFirstSlotX, kViewX + kSecondSlotX};
    for (int t = 0; t < 2; ++t) {
        eng::Sprite* badge = board_art::panel(tracks[t], 150, 40);
        badge->setPosition(eng::Vec2(xs[t], 985));
        root->addChild(badge, 2);
        eng::Sprite* star = board_art::star();
        star->setScale(0.2f + 0.06f * static_cast<float>(t));
        star->setPosition(eng::Vec2(75, 20));
        badge->addChild(star);
        // If the skeleton can't be created the badge simply stays without its light.
        if (eng::SkeletonAnimation* light =
                eng::SkeletonAnimation::createWithFile(kHeaderGlow, atlasOf(kHeaderGlow), 0.68f)) {
            light->setPosition(eng::Vec2(75, 20));
            light->setAnimation(0, "animation", true);
            badge->addChild(light, 1, "light");
        }
    }

    scroll_ = pass_ui::stepList(eng::Size(kViewWidth, kViewHeight), eng::Size(kViewWidth, kContentHeight));
    scroll_->setPosition(eng::Vec2(kViewX, kViewY));
    root->addChild(scroll_, 1);
    buildRows();

    collect_ = board_ui::button(kTextCollectAll, eng::Size(360, 96), [this] { onButton(kTagCollect); });
    collect_->setPosition(eng::Vec2(362, 140));
    root->addChild(collect_, 2);

    // Comes last because refresh() uses the rows, the pointer and the collect button without
    // checking them for null.
    refresh();
    return true;
}

void LayerFarmPass::buildRows() {
    const std::string rowName = getNameTableEntry(kRowNameEntry);
    for (int i = 0; i < kSteps; ++i) {
        Row& r = rows_[i];
        r.row = eng::Node::create();
        r.row->setCascadeColorEnabled(true);
        // Steps run from the top down while y grows upwards: row 0 starts at 2204.55 and row 19 at
        // 11.
        r.row->setPosition(eng::Vec2(0, kContentHeight - kRowHeight * static_cast<float>(i + 1)));
        scroll_->addChild(r.row, 0, rowName + std::to_string(i + 1));

        // The step's level on the left, joined to the next step's by the connector.
        eng::Node* connector = board_art::panel(0x8ac926, 14, static_cast<int>(kRowHeight - 40));
        // At y 0 the connector lies across the border to the next row below. refresh() shows it
        // for i < r - 1, that is, when the steps at both its ends are reached, so the last row's
        // is never seen.
        connector->setPosition(eng::Vec2(90, 0));
        r.row->addChild(connector);
        connectors_[i] = connector;
        eng::Sprite* node = board_art::panel(0x8b5e34, 150, 88);
        node->setCascadeColorEnabled(true);
        node->setPosition(eng::Vec2(90, kRowHeight / 2));
        r.row->addChild(node, 1);
        eng::Label* caption = board_ui::text(kTextLevel, 20, eng::Size(130, 28));
        caption->setPosition(eng::Vec2(75, 64));
        node->addChild(caption);
        eng::Label* level = board_ui::text(std::to_string(stepLevel(i)), 34);
        level->setPosition(eng::Vec2(75, 32));
        node->addChild(level);
        r.reached = pass_ui::tick(0.8f);
        r.reached->setPosition(eng::Vec2(150, 80));
        node->addChild(r.reached, 2);

        eng::Node* highlight = board_art::panel(0xfff3a0, static_cast<int>(kSlotSize.width + 14),
                                                static_cast<int>(kSlotSize.height + 14));
        highlight->setPosition(eng::Vec2(kFirstSlotX, kRowHeight / 2));
        r.row->addChild(highlight);
        highlights_[i] = highlight;
        const int items[2] = {noramlRewards[i], secondRewards[i]};
        const unsigned colours[2] = {kFirstTrack, kSecondTrack};
        const float xs[2] = {kFirstSlotX, kSecondSlotX};
        for (int t = 0; t < 2; ++t) {
            eng::Node* slot = pass_ui::rewardSlot(colours[t], kSlotSize, items[t], 1, 0.5f, 1.3f, false);
            addSlot(r, t, slot, eng::Vec2(xs[t], kRowHeight / 2), eng::Vec2(kSlotSize.width - 16, 18), 3);
            // A step without a reward still gets its slot, hidden, because refresh() works on both
            // slots and ticks of every row. The highlight is hidden here for good: refresh() skips
            // it where the first track has -1.
            if (items[t] == -1) {
                slot->setVisible(false);
                if (t == 0) highlight->setVisible(false);
            }
        }
    }
    // The pointer marks how far the season has come.
    eng::Sprite* pointer = board_art::panel(0xe63946, 46, 46);
    pointer->setRotation(45);
    eng::Node* holder = eng::Node::create();
    holder->addChild(pointer);
    holder->setPosition(eng::Vec2(20, 0));
    scroll_->addChild(holder, 3, "Image_Pointer");
    pointer_ = holder;
}

void LayerFarmPass::refresh() {
    const int r = farmPassStepsReached(), c = getCollectIndex(), v = getSecondCollectIndex();
    const int t = pointerY(r);
    pointer_->setPositionY(static_cast<float>(t));
    // The pointer is hidden before the first step and after the last, where it has no border
    // between two steps to mark.
    pointer_->setVisible(r > 0 && r < kSteps);
    // An inner y of 0 shows the list's end, and 740 - 2320 = -1580 its top. From 6 steps on the
    // pointer is held 120 above the view's lower edge: r = 6 gives t = 1623 and an offset of
    // -1503. With r = 5 the offset would be -1619, beyond the top, so the list is left where it
    // stands; with r = 20 it would be 113, beyond the end, hence the fixed 0.
    if (r == kSteps) {
        scroll_->setInnerContainerPosition(eng::Vec2(0, 0));
    } else if (r >= 6) {
        scroll_->setInnerContainerPosition(eng::Vec2(0, static_cast<float>(120 - t)));
    }
    pass_ui::setButtonActive(collect_, hasUncollectedReward());

    setLocalizedText(nextLevel_, getStringById(kTextNext) + " " + std::to_string(nextStepLevel()));
    fitTextToBox(nextLevel_, eng::Size(560, 40));
    const int b = stepProgress();
    progress_->setString(std::to_string(b) + "/10");
    // stepProgress() counts 0 to 10 levels and the bar takes percent, so 7 levels become 70.
    pass_ui::setBarPercent(bar_, static_cast<float>(b * 10));

    for (int i = 0; i < kSteps; ++i) {
        Row& row = rows_[i];
        const bool reached = i < r;
        showReached(row, reached);
        connectors_[i]->setVisible(i < r - 1);
        row.ticks[0]->setVisible(i < c);
        // Indices count collected steps, so step i is still open when i >= c. With r = 7 and c =
        // 5, row 5 is reached but has no first-track item and stays dark, while row 6 lights up.
        const bool firstOpen = i >= c && reached && noramlRewards[i] != -1;
        if (noramlRewards[i] != -1) highlights_[i]->setVisible(firstOpen);
        pass_ui::setGlow(row.slots[0], firstOpen, kBlueGlow,
                         eng::Vec2(kSlotSize.width / 2, kSlotSize.height / 2));
        // No test for -1 is needed here, as the second track has an item on every step; adding an
        // empty step to secondRewards would make its slot glow too.
        pass_ui::setGlow(row.slots[1], i >= v && reached, kYellowGlow,
                         eng::Vec2(kSlotSize.width / 2, kSlotSize.height / 2 + 3));
        row.ticks[1]->setVisible(reached && i < v);
    }
}

void LayerFarmPass::onButton(int tag) {
    if (closing_) return;
    if (tag == kTagCollect) {
        eng::Node* parent = getParent();
        // The popup is a sibling of the pass, so nothing can be collected without a parent. The
        // reward test keeps an empty popup from opening.
        if (!parent || !hasUncollectedReward()) return;
        LayerMultiItems* popup = LayerMultiItems::create();
        // In front of the pass, wherever its opener put it.
        parent->addChild(popup, getLocalZOrder() + kPopupZ);
        // The popup has to exist before this call, which fills its list, and is shown once the
        // list is complete. refresh() then reads the moved indices, which clears the glows and
        // disables the button.
        collectAll(popup);
        popup->show();
        refresh();
        return;
    }
    if (tag != kTagClose) return;
    // Runs before the close, so that whatever reacts to kIconChanged already reads the new season
    // and its zeroed indices.
    advanceSeasonIfClaimed();
    closePass(kIconChanged);
}

}  // namespace qb
