#include "events/wheels/layer_magic_pair.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "core/common_helpers.h"
#include "core/game_clock.h"
#include "core/localisation.h"
#include "core/sound.h"
#include "eng/action/actions.h"
#include "eng/runtime/notification_center.h"
#include "eng/scene/label.h"
#include "eng/scene/sprite.h"
#include "eng/ui/button.h"
#include "events/boards/board_art.h"
#include "events/boards/board_ui.h"
#include "events/wheels/layer_magic_pair_board.h"
#include "home/layer_chest_reward_2.h"
#include "home/layer_chest_reward_3.h"
#include "home/scene_home.h"

namespace qb {

namespace {

constexpr int kTextTitle = 499, kTextPlay = 507, kTextPrice = 508, kTextNotEnough = 515;
constexpr int kRewardZ = 20;
constexpr float kPopAfter = 1.0f / 3.0f;
constexpr float kAdvanceAfter = 2.0f / 3.0f;
constexpr float kBoardAfter = 1.0f;

// The path winds up the screen: level i, and the chest after every second level beside it.
eng::Vec2 levelPlace(int i) {
    static constexpr float xs[] = {180, 360, 540, 540, 360, 180, 180, 360};
    return eng::Vec2(xs[i], 300 + 100.0f * static_cast<float>(i));
}

eng::Vec2 chestPlace(int j) { return eng::Vec2(j % 2 == 0 ? 640 : 80, 450 + 200.0f * static_cast<float>(j)); }

}  // namespace

LayerMagicPair* LayerMagicPair::create() { return eng::createAndInit<LayerMagicPair>(); }

bool LayerMagicPair::init() {
    if (!eng::Layer::init()) return false;
    playSoundEffect("yk_wor_must");
    board_ui::dim(this, 255, eng::Color3B(90, 24, 154));
    const float top = isTallScreen() ? 1400.0f : 1280.0f;
    eng::Label* title = board_ui::text(kTextTitle, 50, eng::Size(480, 76), eng::Color3B(255, 230, 120));
    title->setPosition(eng::Vec2(360, top - 90));
    addChild(title, 2);
    countdown_ = board_ui::text("", 28, eng::Color3B(255, 240, 220));
    countdown_->setPosition(eng::Vec2(360, top - 150));
    addChild(countdown_, 2);
    close_ = board_ui::button("X", eng::Size(84, 84), [this] { onButton(0); });
    close_->setPosition(eng::Vec2(650, top - 90));
    addChild(close_, 2);

    // The tickets held, beside a ticket.
    eng::Sprite* ticket = board_art::panel(0xf72585, 74, 48);
    ticket->setPosition(eng::Vec2(300, top - 200));
    addChild(ticket, 2);
    eng::Sprite* ticketStar = board_art::star();
    ticketStar->setScale(0.25f);
    ticketStar->setPosition(eng::Vec2(37, 24));
    ticket->addChild(ticketStar);
    tickets_ = board_ui::text("", 36);
    tickets_->setPosition(eng::Vec2(400, top - 200));
    addChild(tickets_, 2);

    buildPath();

    play_ = board_ui::button(kTextPlay, eng::Size(300, 110), [this] { onButton(1); });
    play_->setPosition(eng::Vec2(360, 150));
    addChild(play_, 2);
    price_ = board_ui::text("", 30, eng::Color3B(255, 240, 220));
    price_->setPosition(eng::Vec2(360, 225));
    addChild(price_, 2);
    notEnough_ = board_ui::text(kTextNotEnough, 24, eng::Size(600, 90), eng::Color3B(255, 200, 200));
    notEnough_->setPosition(eng::Vec2(360, 60));
    addChild(notEnough_, 2);

    refresh();
    tick();
    schedule([this](float) { tick(); }, 1.0f, "magic_pair_tick");
    return true;
}

void LayerMagicPair::buildPath() {
    for (int i = 0; i + 1 < kLevels; ++i) {
        const eng::Vec2 a = levelPlace(i), b = levelPlace(i + 1);
        for (int d = 1; d < 4; ++d) {
            eng::Sprite* dot = board_art::panel(0xe0aaff, 16, 16);
            dot->setPosition(a + (b - a) * (static_cast<float>(d) / 4.0f));
            addChild(dot, 1);
        }
    }
    for (int i = 0; i < kLevels; ++i) {
        eng::Node* node = eng::Node::create();
        node->setPosition(levelPlace(i));
        addChild(node, 2);
        levels_[static_cast<size_t>(i)] = node;
    }
    for (int j = 0; j < 4; ++j) {
        eng::Node* node = eng::Node::create();
        node->setPosition(chestPlace(j));
        addChild(node, 2);
        chests_[static_cast<size_t>(j)] = node;
    }
}

void LayerMagicPair::refresh() {
    const int level = getLevel();
    for (int i = 0; i < kLevels; ++i) {
        eng::Node* node = levels_[static_cast<size_t>(i)];
        node->removeAllChildren();
        node->stopAllActions();
        node->setScale(1.0f);
        const bool done = i < level - 1 || (i == level - 1 && isLevelFinished());
        const bool current = i == level - 1 && !done;
        eng::Sprite* disc = board_art::panel(done ? 0x52b788 : current ? 0xffb703 : 0x6c757d, 96, 96);
        node->addChild(disc);
        if (done) {
            eng::Sprite* star = board_art::star();
            star->setScale(0.4f);
            node->addChild(star, 1);
        } else {
            eng::Label* number = board_ui::text(std::to_string(i + 1), 40);
            node->addChild(number, 1);
        }
        if (current)
            node->runAction(eng::RepeatForever::create(
                eng::Sequence::create(eng::ScaleTo::create(0.6f, 1.1f), eng::ScaleTo::create(0.6f, 1.0f))));
    }
    for (int j = 0; j < 4; ++j) {
        eng::Node* node = chests_[static_cast<size_t>(j)];
        node->removeAllChildren();
        eng::Sprite* gift = board_art::gift();
        gift->setScale(0.8f);
        // A chest looks opened once its level is behind: chest j from level 2j + 3 on.
        const bool opened = level >= 2 * j + 3;
        gift->setOpacity(opened ? 110 : 255);
        node->addChild(gift);
        if (opened) {
            eng::Sprite* star = board_art::star();
            star->setScale(0.3f);
            node->addChild(star, 1);
        }
    }
    if (isLevelFinished()) playLevelComplete();
}

void LayerMagicPair::tick() {
    countdown_->setString(formatDurationShort(std::max(getTimeLeft(), 0)));
    tickets_->setString(std::to_string(getTickets()));
    notEnough_->setVisible(!hasEnoughTickets());
    price_->setString(getStringById(kTextPrice, getLanguageIndex()) + " " + std::to_string(getLevelCost()));
}

void LayerMagicPair::playLevelComplete() {
    play_->setEnabled(false);
    eng::Node* node = levels_[static_cast<size_t>(getLevel() - 1)];
    board_ui::after(node, kPopAfter, [this, node] {
        node->runAction(
            eng::Sequence::create(eng::ScaleTo::create(0.2f, 1.3f), eng::ScaleTo::create(0.2f, 1.0f)));
        playSoundEffect("yk_con_disturb");
        board_ui::after(this, kAdvanceAfter, [this] {
            const Completion done = completeLevel([] { return static_cast<long>(lrand48()); });
            if (done.level == kLevels) reset();
            refresh();
            tick();
            if (!done.rewards.empty()) {
                eng::Node* chest = chests_[static_cast<size_t>(done.level / 2 - 1)];
                chest->runAction(eng::Sequence::create(eng::ScaleTo::create(0.25f, 1.4f),
                                                       eng::ScaleTo::create(0.25f, 1.0f)));
                LayerChestReward* popup = done.level == kLevels
                                              ? static_cast<LayerChestReward*>(LayerChestReward3::create())
                                              : static_cast<LayerChestReward*>(LayerChestReward2::create());
                eng::Node* parent = getParent() ? getParent() : this;
                if (popup) {
                    for (const auto& [item, amount] : done.rewards) popup->addStoredRewardItem(item, amount);
                    parent->addChild(popup, kRewardZ);
                }
            }
            play_->setEnabled(true);
        });
    });
}

void LayerMagicPair::onButton(int tag) {
    if (leaving_) return;
    switch (tag) {
        case 0:
            close();
            return;
        case 1: {
            if (!hasEnoughTickets()) {
                playSoundEffect("yk_for_short");
                notEnough_->runAction(eng::Sequence::create(eng::ScaleTo::create(0.15f, 1.15f),
                                                            eng::ScaleTo::create(0.15f, 1.0f)));
                return;
            }
            addTickets(-getLevelCost());
            leaving_ = true;
            play_->setEnabled(false);
            close_->setEnabled(false);
            playSoundEffect("yk_pro_noisy");
            tick();
            board_ui::after(this, kBoardAfter, [this] {
                eng::Node* parent = getParent();
                if (parent) {
                    if (LayerMagicPairBoard* board = LayerMagicPairBoard::create())
                        parent->addChild(board, getLocalZOrder(), LayerMagicPairBoard::kName);
                }
                removeFromParent();
            });
            return;
        }
        default:
            return;
    }
}

void LayerMagicPair::close() {
    leaving_ = true;
    playSoundEffect("yk_for_short");
    eng::NotificationCenter::getInstance()->postNotification("check_show_layer");
    removeFromParent();
}

}  // namespace qb
