/*
 * Draws the shell tower and turns taps into calls on the stored climb. init builds every panel
 * once, and refresh then shows the ones that fit the stored floor and caught_, so a handler
 * changes the state first and calls refresh after it. busy_, dialog_ and closing_ hold back input
 * during a reveal, an open dialog and the fade out. A pick is stored before its animation starts,
 * and the animation only shows the result.
 */
#include <algorithm>
#include <string>

#include "core/common_helpers.h"
#include "core/game_clock.h"
#include "core/inventory.h"
#include "core/item_coins.h"
#include "core/sound.h"
#include "core/text_table.h"
#include "eng/action/actions.h"
#include "eng/runtime/notification_center.h"
#include "eng/scene/label.h"
#include "eng/scene/sprite.h"
#include "eng/ui/button.h"
#include "events/boards/board_art.h"
#include "events/boards/board_ui.h"
#include "events/boards/layer_shell_tower.h"
#include "home/scene_home.h"

namespace qb {

namespace {
constexpr int kTextStart1 = 241, kTextStart2 = 242, kTextStart3 = 243, kTextCaught = 244, kTextGiveUp = 245;
constexpr int kTextContinue = 246, kTextStartButton = 247, kTextCollect = 248, kTextRewardTitle = 249;
constexpr int kTextQuitTitle = 250, kTextLeave = 251, kTextStay = 252, kTextLeaveMessage = 253;
constexpr int kTextCaughtMessage = 255;
constexpr float kFloorStep = 44;
constexpr int kFloorsShown = 10;
constexpr float kTowerBottom = 720;
constexpr float kShellsY = 520;
constexpr float kBarY = 300;
// The picked shell opens at once, the others after this delay, and the screen settles kSettleAfter
// later, 3.11667 after the tap.
constexpr float kRevealAfter = 1.11667f;
constexpr float kSettleAfter = 2.0f;
const eng::Color3B kBrown(110, 60, 20);

// Gives 135, 285, 435 and 585, centred on 360.
float shellX(int n) { return 135.0f + 150.0f * n; }

// Returns a holder even when no item icon could be made. Callers thus get one child for each kind,
// which the collecting code relies on when it finds icons by index.
eng::Node* kindIcon(int kind, int amount) {
    eng::Node* node = eng::Node::create();
    eng::Node* icon = kind == LayerShellTower::kGhost
                          ? board_art::ghost()
                          : Inventory::createItemIcon(LayerShellTower::itemOfKind(kind), 0, 0, false);
    if (icon) {
        icon->setScale(kind == LayerShellTower::kGhost ? 0.7f : 0.75f);
        node->addChild(icon);
    }
    // The label hangs on the holder, so the icon's own scale does not shrink it.
    if (kind != LayerShellTower::kGhost && amount > 0) {
        eng::Label* label = board_ui::text(LayerShellTower::amountText(kind, amount), 24);
        label->setPosition(eng::Vec2(0, -36));
        node->addChild(label, 2);
    }
    return node;
}
}  // namespace

// Must match what grantKind pays: kinds 8 to 11 stand for items 7 to 10, one below their own
// number.
int LayerShellTower::itemOfKind(int kind) {
    if (kind == 0) return kItemCoins;
    if (kind == 1) return kItemUnlimitedLives;
    if (kind <= 6) return kind;
    if (kind == 7) return kItemWildBall;
    if (kind <= 11) return kind - 1;
    return kItemAddFiveMoves;
}

eng::Vec2 LayerShellTower::rewardSlotPosition(int index, int held, float spacing, float offset) {
    // Up to six kinds form one centred row, where offset plays no part: three at spacing 70 stand
    // at -70, 0 and 70.
    if (held <= 6) return eng::Vec2((index - (held - 1) / 2.0f) * spacing, -257);
    if (index < 6) return eng::Vec2((index - 2.5f) * spacing, offset - 222);
    // From seven kinds on, the first six fill the upper row and the rest are centred below. With 8
    // held, spacing 70 and offset 0, index 7 stands at x 35, y -292.
    const int rest = held - 6;
    return eng::Vec2((index - 6 - (rest - 1) / 2.0f) * spacing, -292 - offset);
}

LayerShellTower* LayerShellTower::create() { return eng::createAndInit<LayerShellTower>(); }

bool LayerShellTower::init() {
    if (!eng::Layer::init()) return false;
    playSoundEffect("yk_wri_candidate");
    board_ui::dim(this, 255, eng::Color3B(72, 149, 239));
    buildTower();
    buildPanels();
    // refresh and tick use the nodes made by both build methods, so they have to come after them.
    refresh();
    schedule([this](float dt) { tick(dt); }, 1.0f, "shell_tick");
    // Fills the countdown now instead of leaving it blank until the first scheduled tick.
    tick(0);
    return true;
}

eng::Vec2 LayerShellTower::floorPosition(int floor) const {
    // The tower shows ten floors from two below the climb's floor.
    const int base = std::clamp(std::max(shellFloor(), 0) - 2, 0, kFloors - kFloorsShown);
    // On floor 7 the base is 5, so that floor stands at 720 + 2 * 44 = 808. The base stops at 20,
    // which keeps the last ten floors in view at the top. Floors outside the window also get a
    // position, and refresh hides them.
    return eng::Vec2(360, kTowerBottom + (floor - base) * kFloorStep);
}

void LayerShellTower::buildTower() {
    tower_ = eng::Node::create();
    addChild(tower_.get());
    // On a tall screen the tower stands 80 points higher and its top line 80 more.
    const float tallShift = isTallScreen() ? 80.0f : 0.0f;
    tower_->setPositionY(tallShift);
    // The tower's stone body behind its floors.
    eng::Sprite* body = board_art::panel(0xe9c46a, 360, 470);
    body->setPosition(eng::Vec2(360, kTowerBottom + 200));
    tower_->addChild(body);
    eng::Sprite* sand = board_art::panel(0xf4d58d, 700, 120);
    sand->setPosition(eng::Vec2(360, kTowerBottom - 50));
    tower_->addChild(sand);
    for (int f = 0; f < kFloors; ++f) {
        eng::Node* slab = eng::Node::create();
        eng::Sprite* plain = board_art::floorSlab(false);
        // refresh looks up both sprites by name and uses them without a null check, so the names
        // must stay the same in both places.
        plain->setName("Plain");
        slab->addChild(plain);
        eng::Sprite* lit = board_art::floorSlab(true);
        lit->setName("Highlight");
        slab->addChild(lit);
        // Floors count from 0 in the store and from 1 on the screen.
        eng::Label* number = board_ui::text(std::to_string(f + 1), 24);
        number->setPosition(eng::Vec2(-175, 0));
        slab->addChild(number);
        slab->setName("Item" + std::to_string(f + 1));
        tower_->addChild(slab);
        floors_[f] = slab;
    }
    eng::Sprite* crown = eng::Sprite::createWithSpriteFrameName("pop_coin.png");
    crown->setScale(0.45f);
    crown->setName("TopCoin");
    tower_->addChild(crown, 2);
    // The marker gets no position here; refresh and the climb animation set it.
    marker_ = board_art::shell(false);
    marker_->setScale(0.32f);
    tower_->addChild(marker_.get(), 3);
    timeText_ = board_ui::text("", 28, eng::Color3B(255, 240, 200));
    // The label is a child of the layer, not of tower_, so it has to add the tower's shift itself
    // along with its own: y is 1390 on a tall screen.
    timeText_->setPosition(eng::Vec2(360, 1230 + 2 * tallShift));
    addChild(timeText_.get());
    closeButton_ = board_ui::button("X", eng::Size(84, 84), [this] { onClose(); });
    closeButton_->setPosition(eng::Vec2(650, 1215 + 2 * tallShift));
    addChild(closeButton_.get(), 5);
}

// Creates the nodes for every state at once, many in the same area of the screen; until refresh
// has run they would overlap.
void LayerShellTower::buildPanels() {
    startPanel_ = eng::Node::create();
    addChild(startPanel_.get());
    eng::Sprite* back = board_art::panel(0xfff1d0, 620, 330);
    back->setPosition(eng::Vec2(360, 500));
    startPanel_->addChild(back);
    const int texts[3] = {kTextStart1, kTextStart2, kTextStart3};
    for (int i = 0; i < 3; ++i) {
        eng::Label* t = board_ui::text(texts[i], 28, eng::Size(560, i == 1 ? 110 : 70), kBrown);
        t->setPosition(eng::Vec2(360, 600 - 95 * i));
        startPanel_->addChild(t);
    }

    shellsNode_ = eng::Node::create();
    addChild(shellsNode_.get());
    // The returned sprite is not kept. Leave this call ahead of the buttons, which load the shell
    // picture by name.
    board_art::shell(false);
    for (int n = 0; n < kShells; ++n) {
        // n is captured by value, so each button reports its own index, the same one that
        // pickShell uses for contents.
        eng::ui::Button* b = board_ui::pictureButton("board_art/shell.png", [this, n] { onShell(n); });
        b->setPosition(eng::Vec2(shellX(n), kShellsY));
        b->setTag(n);
        shellsNode_->addChild(b);
        shells_[n] = b;
    }

    ghostPanel_ = eng::Node::create();
    addChild(ghostPanel_.get());
    eng::Sprite* gback = board_art::panel(0xe0e7ff, 620, 340);
    gback->setPosition(eng::Vec2(360, 520));
    ghostPanel_->addChild(gback);
    eng::Sprite* ghost = board_art::ghost();
    ghost->setPosition(eng::Vec2(170, 560));
    ghostPanel_->addChild(ghost);
    eng::Label* caught = board_ui::text(kTextCaught, 28, eng::Size(380, 110), kBrown);
    caught->setPosition(eng::Vec2(430, 600));
    ghostPanel_->addChild(caught);
    eng::ui::Button* cont = board_ui::button(kTextContinue, eng::Size(250, 90), [this] { onContinue(); });
    cont->setPosition(eng::Vec2(490, 430));
    ghostPanel_->addChild(cont);
    ghostPrice_ = board_ui::text("", 26, eng::Color3B(255, 230, 120));
    ghostPrice_->setPosition(eng::Vec2(490, 375));
    ghostPanel_->addChild(ghostPrice_.get());
    eng::ui::Button* giveUpButton = board_ui::button(kTextGiveUp, eng::Size(240, 90), [this] { onGiveUp(); });
    giveUpButton->setPosition(eng::Vec2(220, 430));
    ghostPanel_->addChild(giveUpButton);

    topPanel_ = eng::Node::create();
    addChild(topPanel_.get());
    eng::Sprite* tback = board_art::panel(0xffd166, 560, 260);
    tback->setPosition(eng::Vec2(360, 520));
    topPanel_->addChild(tback);
    eng::Sprite* bigCoin = eng::Sprite::createWithSpriteFrameName("pop_coin.png");
    bigCoin->setPosition(eng::Vec2(360, 560));
    topPanel_->addChild(bigCoin);
    eng::Label* bonus = board_ui::text("+" + TextTable::formatThousands(kTopBonus), 48);
    bonus->setPosition(eng::Vec2(360, 450));
    topPanel_->addChild(bonus);

    bar_ = eng::Node::create();
    // A single row lies 257 below its parent, so the added 257 puts its icons at kBarY.
    bar_->setPosition(eng::Vec2(360, kBarY + 257));
    addChild(bar_.get());

    mainButton_ = board_ui::button(kTextStartButton, eng::Size(300, 110), [this] { onMainButton(); });
    mainButton_->setPosition(eng::Vec2(360, 120));
    addChild(mainButton_.get());
    // Shares its place and handler with the start button. refresh shows one below floor 0 and the
    // other from floor 1 on, so they don't appear together.
    collectButton_ = board_ui::button(kTextCollect, eng::Size(300, 110), [this] { onMainButton(); });
    collectButton_->setPosition(eng::Vec2(360, 120));
    addChild(collectButton_.get());
    priceNode_ = eng::Node::create();
    priceNode_->setPosition(eng::Vec2(360, 200));
    addChild(priceNode_.get());
    eng::Sprite* coin = eng::Sprite::createWithSpriteFrameName("pop_coin.png");
    coin->setScale(0.3f);
    coin->setPosition(eng::Vec2(-70, 0));
    priceNode_->addChild(coin);
    priceText_ = board_ui::text("", 30);
    priceText_->setPosition(eng::Vec2(20, 0));
    priceNode_->addChild(priceText_.get());
    ticketText_ = board_ui::text("", 28, eng::Color3B(255, 230, 150));
    ticketText_->setPosition(eng::Vec2(580, 120));
    addChild(ticketText_.get());
}

// Can be called at any time after the build, as it derives the picture from the store and the
// flags. It must not run during a reveal, because layShells would close the opened shells.
void LayerShellTower::refresh() {
    const int floor = shellFloor();
    for (int f = 0; f < kFloors; ++f) {
        eng::Node* slab = floors_[f].get();
        const eng::Vec2 at = floorPosition(f);
        // This has to be the same window as in floorPosition, or slabs would be shown outside the
        // ten places.
        const int base = std::clamp(std::max(floor, 0) - 2, 0, kFloors - kFloorsShown);
        slab->setVisible(f >= base && f < base + kFloorsShown);
        slab->setPosition(at);
        slab->getChildByName("Highlight")->setVisible(f == floor);
        slab->getChildByName("Plain")->setVisible(f != floor);
    }
    if (eng::Node* top = tower_->getChildByName("TopCoin")) {
        top->setPosition(floorPosition(kTopFloor) + eng::Vec2(150, 0));
        // The coin appears with the highest slab, which enters the window once the climb reaches
        // floor 22.
        top->setVisible(floors_[kTopFloor]->isVisible());
    }
    marker_->setVisible(floor >= 0);
    marker_->setPosition(floorPosition(std::max(floor, 0)) + eng::Vec2(175, 8));

    const bool idle = floor < 0;
    const bool top = floor >= kTopFloor;
    startPanel_->setVisible(idle);
    // For any floor and value of caught_, exactly one of the four panels is visible, and the top
    // floor takes precedence over a catch.
    shellsNode_->setVisible(!idle && !top && !caught_);
    ghostPanel_->setVisible(!idle && !top && caught_);
    topPanel_->setVisible(top);
    // Shells are reset only when they are about to be shown.
    if (!idle && !top && !caught_) layShells();
    if (caught_) ghostPrice_->setString(TextTable::formatThousands(continuePrice()));
    showCollectedBar(bar_.get(), 70, 0, top);

    const int tickets = getTickets();
    mainButton_->setVisible(idle);
    // With ten tickets the climb is free, so the price is hidden.
    priceNode_->setVisible(idle && tickets < kMaxTickets);
    priceText_->setString(TextTable::formatThousands(startPrice()));
    ticketText_->setVisible(idle);
    ticketText_->setString(std::to_string(tickets) + "/10");
    // The collect label takes touches from floor 1 on.
    collectButton_->setVisible(!idle && !caught_ && floor >= 1);
    // After a reveal busy_ must be cleared before refresh, or the button would stay disabled.
    static_cast<eng::ui::Button*>(collectButton_.get())->setEnabled(!busy_);
}

void LayerShellTower::layShells() {
    board_art::shell(false);
    for (int n = 0; n < kShells; ++n) {
        auto* b = static_cast<eng::ui::Button*>(shells_[n].get());
        b->loadTextureNormal("board_art/shell.png");
        // Undoes what a reveal left behind: the icon inside the shell, the grey tint and the
        // disabled state, besides the open picture.
        b->removeAllChildren();
        b->setColor(eng::Color3B::WHITE);
        b->setEnabled(true);
    }
}

// Rebuilds the row from the stored counts in ascending kind order, with one child for each kind.
// kDialogCollect walks the kinds in the same order to match icons with payments.
void LayerShellTower::showCollectedBar(eng::Node* into, float spacing, float y, bool top) {
    into->removeAllChildren();
    const Counts counts = loadRewards();
    std::vector<int> held;
    for (int kind = 0; kind < kKinds; ++kind) {
        // At the top coins are listed even with a count of 0, because amountOf still pays 101500
        // there.
        if (counts[kind] > 0 || (kind == 0 && top)) held.push_back(kind);
    }
    // With all 13 kinds held the lower row has seven icons, so they are drawn smaller.
    const float scale = held.size() == kKinds ? 0.8f : 0.9f;
    for (size_t i = 0; i < held.size(); ++i) {
        eng::Node* icon = kindIcon(held[i], amountOf(counts, held[i], top));
        icon->setScale(scale);
        icon->setPosition(rewardSlotPosition(static_cast<int>(i), static_cast<int>(held.size()), spacing, y));
        into->addChild(icon);
    }
}

void LayerShellTower::tick(float) { timeText_->setString(formatDuration(std::max(getTimeLeft(), 0))); }

void LayerShellTower::onMainButton() {
    if (busy_ || dialog_ || closing_) return;
    playSoundEffect("yk_ple_wrong");
    const int floor = shellFloor();
    // A failed start leaves the screen as it is. On floor 0 none of the branches applies, since
    // there is nothing to collect yet.
    if (floor < 0) {
        if (startClimb()) refresh();
    } else if (floor >= kTopFloor) {
        showDialog(kRewardDialog);
    } else if (floor >= 1 && !caught_) {
        showDialog(kLeaveDialog);
    }
}

void LayerShellTower::onShell(int p) {
    if (busy_ || caught_ || dialog_ || closing_) return;
    // From here on the result is stored, so closing the app during the animation does not change
    // it.
    const Pick pick = pickShell(p);
    // Only a refused pick has four zeros: a completed one has kGhost, 13, on one of its shells.
    // Returning before busy_ is set keeps the screen usable.
    if (pick.contents[0] == 0 && pick.contents[1] == 0 && pick.contents[2] == 0 && pick.contents[3] == 0)
        return;
    busy_ = true;
    playSoundEffect("yk_los_postfix");
    collectButton_->setVisible(false);
    board_art::shell(true);
    // pick is captured by value because the lambda runs again from a delayed callback, after
    // onShell has returned.
    const auto open = [this, pick](int n, bool grey) {
        auto* b = static_cast<eng::ui::Button*>(shells_[n].get());
        b->setEnabled(false);
        b->loadTextureNormal("board_art/shell_open.png");
        const int kind = pick.contents[n];
        // kGhost is one past the end of rewardsCountsArray, so it must not be used as an index.
        eng::Node* icon = kindIcon(kind, kind < kKinds ? rewardsCountsArray[kind] : 0);
        icon->setPosition(eng::Vec2(70, 70));
        b->addChild(icon);
        if (grey) b->setColor(eng::Color3B(127, 127, 127));
    };
    open(pick.picked, false);
    // The shells not picked are still closed at this point, so they are disabled here to stop
    // further taps.
    for (int n = 0; n < kShells; ++n) static_cast<eng::ui::Button*>(shells_[n].get())->setEnabled(false);
    // The delayed step gets its own copy of open, and through it of the pick.
    board_ui::after(this, kRevealAfter, [this, pick, open] {
        if (pick.caught) {
            playSoundEffect("yk_glo_shoulder");
        } else {
            playSoundEffect("yk_reg_map");
            marker_->runAction(eng::MoveTo::create(0.5f, floorPosition(pick.floor) + eng::Vec2(175, 8)));
        }
        for (int n = 0; n < kShells; ++n) {
            if (n != pick.picked) open(n, true);
        }
    });
    board_ui::after(this, kRevealAfter + kSettleAfter, [this, pick] {
        // Both flags are set before refresh, which uses them to choose between shells and ghost
        // panel and to enable the collect button.
        busy_ = false;
        caught_ = pick.caught;
        refresh();
    });
}

void LayerShellTower::onContinue() {
    if (!caught_ || dialog_ || closing_) return;
    playSoundEffect("yk_ple_wrong");
    // Without payment caught_ stays true and the ghost panel remains, so the player can try again
    // or give up.
    if (!continueClimb()) return;
    caught_ = false;
    refresh();
}

void LayerShellTower::onGiveUp() {
    if (!caught_ || dialog_ || closing_) return;
    playSoundEffect("yk_ple_wrong");
    // Asks first; the counts are lost only when the dialog is answered with kDialogGiveUp.
    showDialog(kCaughtDialog);
}

void LayerShellTower::onClose() {
    if (busy_ || dialog_ || closing_) return;
    playSoundEffect("yk_cli_equivalent");
    // Without a climb there is nothing to ask about. Otherwise the dialog depends on caught_,
    // because leaving after a catch gives up the rewards while leaving before one leads to
    // collecting them.
    if (shellFloor() < 0) {
        leaveTower();
    } else if (caught_) {
        showDialog(kCaughtDialog);
    } else {
        showDialog(kLeaveDialog);
    }
}

void LayerShellTower::leaveTower() {
    // Blocks the screen's handlers during the fade, so leaving cannot be started twice from them.
    closing_ = true;
    runAction(eng::Sequence::create(
        eng::FadeOut::create(0.25f), eng::DelayTime::create(0.08f), eng::CallFunc::create([this] {
            // The notification is posted before the removal, which may release the layer; nothing
            // may use it after that.
            eng::NotificationCenter::getInstance()->postNotification(SceneHome::kCheckShowLayer);
            removeFromParent();
        })));
}

void LayerShellTower::showDialog(DialogKind kind) {
    playSoundEffect("yk_wri_candidate");
    eng::Node* dialog = eng::Node::create();
    // A set dialog_ is what holds back the handlers of the tower behind the dialog.
    dialog_ = dialog;
    addChild(dialog, 20, kind == kRewardDialog ? "ui_shell_reward" : "ui_shell_quit");
    board_ui::dim(dialog, 150);
    eng::Sprite* back = board_art::panel(0xfff1d0, 620, 560);
    back->setPosition(eng::Vec2(360, 660));
    dialog->addChild(back);
    eng::Label* title = board_ui::text(kind == kRewardDialog ? kTextRewardTitle : kTextQuitTitle, 44,
                                       eng::Size(520, 70), kBrown);
    title->setPosition(eng::Vec2(360, 890));
    dialog->addChild(title);
    if (kind != kRewardDialog) {
        eng::Label* message = board_ui::text(kind == kLeaveDialog ? kTextLeaveMessage : kTextCaughtMessage,
                                             28, eng::Size(540, 90), kBrown);
        message->setPosition(eng::Vec2(360, 800));
        dialog->addChild(message);
    }
    if (kind != kLeaveDialog) {
        eng::Node* rewards = eng::Node::create();
        rewards->setName("Rewards");
        // With a single row, 257 below this node, the icons stand at y 660 in the reward dialog
        // and at 620 in the caught one, where the message needs room above.
        rewards->setPosition(eng::Vec2(360, 660 + 257 + (kind == kRewardDialog ? 0 : -40)));
        dialog->addChild(rewards);
        // The top bonus is shown under the same condition by which collectRewards pays it.
        const bool top = kind == kRewardDialog && shellFloor() >= kTopFloor;
        // The 20 moves the rows only when more than six kinds are held; in the reward dialog they
        // then stand at y 715 and 605.
        showCollectedBar(rewards, kind == kRewardDialog ? 100.0f : 75.0f, 20, top);
    }
    const auto addButton = [this, dialog](int textId, int tag, float x) {
        eng::ui::Button* b =
            board_ui::button(textId, eng::Size(240, 96), [this, tag] { onDialogButton(tag); });
        b->setPosition(eng::Vec2(x, 450));
        dialog->addChild(b);
    };
    if (kind == kRewardDialog) {
        addButton(kTextCollect, kDialogCollect, 360);
    } else {
        // Both quit dialogs use the same label, but the tag differs: after a catch, leaving means
        // giving up the counts.
        addButton(kTextLeave, kind == kLeaveDialog ? kDialogLeave : kDialogGiveUp, 210);
        addButton(kTextStay, kDialogStay, 510);
    }
    dialog->setScale(0.4f);
    dialog->runAction(eng::ScaleTo::create(0.2f, 1.0f));
}

void LayerShellTower::closeDialog() {
    if (!dialog_) return;
    eng::Node* dialog = dialog_.get();
    // Cleared before the shrinking starts, so the tower takes input again and a new dialog can be
    // stored while the old node finishes and removes itself.
    dialog_ = nullptr;
    dialog->runAction(eng::Sequence::create(eng::ScaleTo::create(0.15f, 0.4f), eng::RemoveSelf::create()));
}

void LayerShellTower::onDialogButton(int tag) {
    // Tag 1 marks a dialog as answered, so a second tap on either button is ignored.
    if (!dialog_ || dialog_->getTag() == 1) return;
    dialog_->setTag(1);
    playSoundEffect("yk_cli_equivalent");
    switch (tag) {
        case kDialogLeave:
            closeDialog();
            // From floor 1 on, leaving the climb goes through the reward dialog, which opens after
            // the 0.15 s shrink of this one has ended.
            if (shellFloor() >= 1) {
                board_ui::after(this, 1.0f / 3.0f, [this] { showDialog(kRewardDialog); });
            } else {
                // Leaving on floor 0 keeps the climb; the entry chain goes on.
                leaveTower();
            }
            break;
        case kDialogStay:
            closeDialog();
            break;
        case kDialogCollect: {
            eng::Node* rewards = dialog_->getChildByName("Rewards");
            eng::Node* flights = board_ui::flightParent(this);
            // Without a home scene the coins fly to a fixed point instead.
            const eng::Vec2 to = SceneHome::instance ? SceneHome::coinsFlyTarget() : eng::Vec2(50, 1150);
            // Pays and clears the store before any flight starts; the flights are display only.
            // The icons in rewards were built earlier and still show what was held.
            const Counts paid = collectRewards();
            int k = 0;
            for (int kind = 0; kind < kKinds; ++kind) {
                // k goes up only for paid kinds, so it matches the children of rewards. If kinds 1
                // and 9 were paid, they use children 0 and 1 and start at delays 0 and 0.1.
                if (paid[kind] <= 0 || !rewards) continue;
                const eng::Vec2 from =
                    board_ui::convert(rewards, flights, rewards->getChildren()[k]->getPosition());
                const int amount = paid[kind];
                // The callback is attached to flights, not to the dialog, because later flights
                // start after the dialog has gone. The start point is worked out beforehand for
                // the same reason.
                board_ui::after(flights, 0.1f * k, [flights, kind, amount, from, to] {
                    playSoundEffect("yk_arr_dull");
                    if (kind == 0) {
                        ItemCoins::playCoinsFlyDisplay(flights, from, to, amount);
                    } else {
                        Inventory::playItemFlyDisplay(itemOfKind(kind), flights, from, to, amount, 0.7f);
                    }
                });
                // The icon is hidden as its flight is queued, so it isn't seen twice.
                rewards->getChildren()[k]->setVisible(false);
                ++k;
            }
            closeDialog();
            caught_ = false;
            // The climb has ended by now, so this brings back the start panel with the current
            // ticket price.
            refresh();
            break;
        }
        case kDialogGiveUp:
            closeDialog();
            // Has to come before refresh, which would otherwise draw the old floor and rewards
            // again.
            giveUp();
            caught_ = false;
            refresh();
            break;
        default:
            break;
    }
}

}  // namespace qb
