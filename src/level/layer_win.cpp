/*
 * Pays out a won level and shows the result. showOn() is the way in: it creates the layer, adds it
 * to the root and then calls grantWinRewards(). All rewards and the level advance are booked there
 * or in init(), before anything moves; the stars, panels and flying coins that follow are display.
 * onContinue() therefore pays nothing and may come at any moment of the animation.
 */
#include "level/layer_win.h"

#include <string>

#include "board/bubble_board_layer.h"
#include "board/level_config.h"
#include "core/common_helpers.h"
#include "core/game_clock.h"
#include "core/inventory.h"
#include "core/item_coins.h"
#include "core/java_bridge.h"
#include "core/localisation.h"
#include "core/sound.h"
#include "core/sprite_helpers.h"
#include "core/ui_conventions.h"
#include "core/user_store.h"
#include "eng/action/actions.h"
#include "eng/layout/action_timeline.h"
#include "eng/layout/layout_loader.h"
#include "eng/runtime/notification_center.h"
#include "eng/scene/particle_system.h"
#include "eng/scene/sprite.h"
#include "eng/skeleton/skeleton_animation.h"
#include "events/boards/layer_tournament.h"
#include "events/event_registry.h"
#include "events/passes/layer_monthly_pass.h"
#include "home/item_level_chest_icon.h"
#include "home/item_quest_icon.h"
#include "home/item_star_chest_icon.h"
#include "home/scene_home.h"
#include "home/villa/game_villa_layer.h"
#include "level/item_star_meter.h"
#include "level/layer_game_root.h"
#include "level/layer_game_ui.h"
#include "level/level_analytics.h"
#include "level/won_shots_record.h"

namespace qb {

namespace {
constexpr int kBackgroundEndFrame = 150;
constexpr int kPanelOpenEndFrame = 35;
constexpr int kBannerEndFrame = 110;
constexpr int kImpactEndFrame = 45;
constexpr int kEntryBackdrop = 1;
constexpr int kEntryFrame = 3;
constexpr int kEntryCard = 4;
constexpr int kEntryClose = 11;
constexpr int kEntryLine1 = 715, kEntryLine2 = 716, kEntryLine3 = 717;
constexpr int kTextLevelCoins = 79, kTextPopCoins = 80, kTextTotal = 81, kTextContinue = 82;
constexpr int kEntryTitle = 14, kTextTitle = 84;
constexpr float kTallShift = 80;
constexpr int kDimOpacity = 150;

// About 2.08 s. The result panel opens then, and the stars follow at half-second steps.
constexpr double kRevealDelay = 125.0 / 60.0;
constexpr double kStarInterval = 0.5;
constexpr float kStarStartScale = 5.0f;
constexpr double kStarScaleSeconds = 0.35;
constexpr double kPanelEffectDelay = 47.0 / 60.0;
constexpr double kPanelEffectStep = 0.2;
constexpr double kPanelFlySeconds = 0.7;
// Matches the 45 frames of the impact animation at 60 frames a second.
constexpr double kImpactSeconds = 0.75;
constexpr float kPanelX = 360;
constexpr float kEffectX = 173;
constexpr float kEffectStartOffset = 250;
constexpr double kTotalPulseSeconds = 0.3;

constexpr const char* kRewardSound = "yk_man_app";
constexpr const char* kStarSound = "yk_ber_nothing";
constexpr const char* kPanelTrail = "by/tlf_bar_pronounce.plist";
constexpr const char* kStarFlash = "by/tlf_sid_practise.plist";
constexpr const char* kStarGlitter = "by/tlf_fir_initialize.plist";
constexpr const char* kLightSkeleton = "hon_beautiful/hon_queue/star_win_light.skel";
constexpr const char* kLightAtlas = "hon_beautiful/hon_queue/star_win_light.atlas";
constexpr float kLightX = 90, kLightY = 429;

eng::Vec2 screenCentre() { return eng::Vec2(360, isTallScreen() ? 720 : 640); }

constexpr int kHudCoinsEntry = 116;

// Searches depth first and gives the first match. The starting node's own name is not compared,
// and a null node gives nullptr.
eng::Node* findDescendant(eng::Node* node, const std::string& name) {
    if (!node) return nullptr;
    for (eng::Node* child : node->getChildren()) {
        if (child->getName() == name) return child;
        if (eng::Node* found = findDescendant(child, name)) return found;
    }
    return nullptr;
}
}  // namespace

int LayerWin::continueCount = 0;

// --- the rules ---------------------------------------------------------------------------------

int LayerWin::levelCoins(int level, int perkCount) {
    // The integer division makes steps of 95 levels: level 94 pays 100, level 95 pays 110 and
    // level 200 pays 2 * 10 + 100 = 120. Each unit of the perk adds one percent, so 50 of it turn
    // 120 into 180.
    const int coins = (level / 95) * 10 + 100;
    if (perkCount < 1) return coins;
    // Single precision on purpose: 5 of the perk at 100 coins pays 104, not 105.
    const float factor = static_cast<float>(perkCount) / 100.0f + 1.0f;
    return static_cast<int>(factor * static_cast<float>(coins));
}

float LayerWin::panelY(int k) {
    // Rows go downwards by 110: on a normal screen row 0 lies at 1201 and row 2 at 981; on a tall
    // one they start at 1361.
    return (isTallScreen() ? 1361.0f : 1201.0f) - 110.0f * static_cast<float>(k);
}

bool LayerWin::requestsInterstitial(int newLevel, int pressesBefore) {
    // From a new level of 50 on, every Continue asks for the ad. Below that it is every other one,
    // counted from the start of the run: 0 and 2 earlier presses ask, 1 and 3 do not.
    return newLevel > 49 || pressesBefore % 2 == 0;
}

// --- building ----------------------------------------------------------------------------------

LayerWin* LayerWin::showOn(eng::Node* root) {
    if (!root) return nullptr;
    const std::string name = getNameTableEntry(kNameEntry);
    // This test has to stand before create(), because init() already books chest, pass and
    // tournament progress. A second layer would count the same win twice.
    if (root->getChildByName(name)) return nullptr;
    LayerWin* win = create();
    if (!win) return nullptr;
    root->addChild(win, kZOrder, name);
    // Called once the layer has its parent, whose space the coin flight uses later.
    win->grantWinRewards();
    return win;
}

LayerWin* LayerWin::create() { return eng::createAndInit<LayerWin>(); }

bool LayerWin::init() {
    if (!eng::Layer::init()) return false;
    level_ = LevelConfig::level();

    const std::string backgroundFile = getNameTableEntry(kBackgroundLayoutEntry);
    background_ = eng::LayoutLoader::createNode(backgroundFile);
    // An empty node stands in for a layout that does not load, so the panel below still has a
    // parent and the rewards are still paid.
    if (!background_) background_ = eng::Node::create();
    addChild(background_);
    applyTallScreenShift(background_, kTallShift);
    addDimLayer(childByEntry(background_, kEntryBackdrop), kDimOpacity);
    timeline_ = eng::LayoutLoader::createTimeline(backgroundFile);
    if (timeline_) {
        background_->runAction(timeline_.get());
        timeline_->gotoFrameAndPlay(0, kBackgroundEndFrame, false);
    }
    if (eng::Node* raised = childByEntry(background_, kEntryRaised)) {
        // Keeps this part above the result panel, which is added after it without an order of its
        // own.
        raised->setLocalZOrder(1);
        if (isTallScreen()) raised->setPositionY(raised->getPositionY() + kTallShift);
    }

    const std::string resultFile = getNameTableEntry(kResultLayoutEntry);
    panel_ = eng::LayoutLoader::createNode(resultFile);
    if (!panel_) panel_ = eng::Node::create();
    background_->addChild(panel_.get());
    panelTimeline_ = eng::LayoutLoader::createTimeline(resultFile);
    if (panelTimeline_) {
        panel_->runAction(panelTimeline_.get());
        // Held on its first frame until grantWinRewards() plays it after the reveal delay.
        panelTimeline_->gotoFrameAndPause(0);
    }

    eng::Node* card = findByEntries(panel_.get(), {kEntryFrame, kEntryCard});
    closeButton_ = childByEntry(card, kEntryClose);
    // The cross and the large button do the same thing, and both go dead as soon as continued_ is
    // set.
    addButtonTouchConvention(
        closeButton_, [this](int) { onContinue(); }, [this] { return !continued_; });
    eng::Node* large = childByEntry(card, kEntryContinue);
    addButtonTouchConvention(
        large, [this](int) { onContinue(); }, [this] { return !continued_; });
    if (eng::Node* label = textChild(large)) setLocalizedText(label, kTextContinue);
    if (eng::Node* title = textChild(childByEntry(card, kEntryTitle))) setLocalizedText(title, kTextTitle);

    eng::Node* block = childByEntry(card, kEntryCoinBlock);
    if (eng::Node* label = childByEntry(block, kEntryLine1)) setLocalizedText(label, kTextLevelCoins);
    if (eng::Node* label = childByEntry(block, kEntryLine2)) setLocalizedText(label, kTextPopCoins);
    if (eng::Node* label = childByEntry(block, kEntryLine3)) setLocalizedText(label, kTextTotal);
    totalText_ = childByEntry(block, kEntryTotal);
    streakText_ = textChild(childByEntry(block, kEntryStreak));
    eng::Node* levelCoinsHolder = childByEntry(block, kEntryLevelCoins);
    levelCoinsText_ = textChild(levelCoinsHolder);
    bonusBadge_ = childByEntry(levelCoinsHolder, kEntryBonusBadge);

    const std::string holderName = getNameTableEntry(kEntryStarHolder);
    for (int i = 0; i < 3; ++i) {
        eng::Node* holder = card ? card->getChildByName(holderName + std::to_string(i + 1)) : nullptr;
        // A missing holder or picture leaves a null entry, which revealStar() skips. The others
        // stay hidden until their turn.
        starPictures_[i] = dynamic_cast<eng::Sprite*>(childByEntry(holder, kEntryStarPicture));
        if (starPictures_[i]) starPictures_[i]->setVisible(false);
    }

    // The star count is brought up to date before it is read, since the light and the tournament
    // below depend on it.
    ItemStarMeter::checkStars();
    stars_ = ItemStarMeter::getStars();
    if (stars_ == 3 && card) {
        if (eng::SkeletonAnimation* light =
                eng::SkeletonAnimation::createWithFile(kLightSkeleton, kLightAtlas, 1.0f)) {
            light->setPosition(eng::Vec2(kLightX, kLightY));
            light->setAnimation(0, "animation", true);
            card->addChild(light, 0, kLightName);
        }
    }

    // Booked while building, not in grantWinRewards(), and without a guard: each layer that is
    // created counts one more finished level.
    ItemLevelChestIcon::addLevels(1);
    LayerMonthlyPass::addFinishedLevel();
    LayerTournament::addUserStars(stars_);
    return true;
}

// --- rewards -----------------------------------------------------------------------------------

void LayerWin::grantWinRewards() {
    // A second call would pay everything again, so the flag is set before any reward.
    if (granted_) return;
    granted_ = true;

    stars_ = ItemStarMeter::getStars();
    const int perk = Inventory::getCount(kItemWinCoinsPerk);
    if (bonusBadge_) bonusBadge_->setVisible(perk > 0);
    levelCoins_ = levelCoins(level_, perk);

    const int plays = getStoredInt("level_play_times", 0);
    // Sent in whole blocks of 600 seconds: 1500 seconds become 2. The score above it is cut to
    // whole thousands in the same way.
    const int elapsed = getGameSeconds() - BubbleBoardLayer::startTime;
    sendLevelEvent("a_win_left_bubbles", level_, WonShotsRecord::shotsLeft);
    sendLevelEvent("a_win_stars", level_, stars_);
    sendLevelEvent("a_win_score", level_, ItemStarMeter::score / 1000);
    sendLevelEvent("a_win_play_times", level_, plays);
    sendLevelEvent("a_win_play_how_long", level_, elapsed / 600);
    // Reset only after the count has been sent, so the next level starts counting from 0.
    setStoredInt("level_play_times", 0);

    const int streak = BubbleBoardLayer::streakCoinsCount;
    // The streak coins enter the total here, but addCoins() below gets the level coins alone. With
    // 110 level coins and 35 from the streak the screen shows 145, while 110 are credited at this
    // point.
    total_ = levelCoins_ + streak;
    if (streakText_) setLocalizedText(streakText_, std::to_string(streak));
    if (levelCoinsText_) setLocalizedText(levelCoinsText_, std::to_string(levelCoins_));
    if (totalText_) setLocalizedText(totalText_, std::to_string(total_));

    GameVillaLayer::setStarNum(GameVillaLayer::getStarNum() + stars_);
    // The star chest takes its stars with the villa's: the home's star flight only shows them.
    ItemStarChestIcon::addStars(stars_);
    ItemCoins::addCoins(levelCoins_);
    // The quest's share of the level's pops is stored with the win; the home's count-up shows it.
    ItemQuestIcon::commitGain();

    // The timed bonus pays the total once more. It is credited now, with the rest of the win: the
    // flight shown after the first star only displays it, so a Continue before then loses nothing.
    if (stars_ >= 1 && Inventory::getUnlimitedSecondsLeft(kItemLevelCoinsBonus) >= 1) {
        ItemCoins::addCoins(total_);
        bonusCredited_ = true;
    }
    playSoundEffect(kRewardSound);

    addEventPanels(stars_);
    // The advance is written with the rewards (after the panels, which read the level just won): a
    // player who leaves the app on this screen must not replay the level and be paid for it twice.
    LevelConfig::setCurrentLevel(level_ + 1);

    // The first star comes at about 2.58 s and the third at about 3.58 s. With no stars the
    // sequence just opens the panel.
    std::vector<eng::FiniteTimeAction*> sequence;
    sequence.push_back(eng::DelayTime::create(kRevealDelay));
    sequence.push_back(eng::CallFunc::create([this] {
        if (panelTimeline_) panelTimeline_->gotoFrameAndPlay(0, kPanelOpenEndFrame, false);
    }));
    for (int i = 0; i < stars_; ++i) {
        sequence.push_back(eng::DelayTime::create(kStarInterval));
        sequence.push_back(eng::CallFunc::create([this, i] { revealStar(i); }));
    }
    runAction(eng::Sequence::createWithVector(sequence));
}

void LayerWin::revealStar(int i) {
    // Stands before the picture test, so the bonus is shown even if the first star has no picture.
    if (i == 0 && bonusCredited_) playTimedBonus();
    eng::Sprite* star = i >= 0 && i < 3 ? starPictures_[i] : nullptr;
    if (!star) return;
    star->setVisible(true);
    star->setScale(kStarStartScale);
    // The star shrinks from five times its size to normal in 0.35 s; sound and particles wait
    // until it has landed.
    star->runAction(eng::Sequence::create(
        eng::ScaleTo::create(kStarScaleSeconds, 1.0f), eng::CallFunc::create([star] {
            playSoundEffect(kStarSound);
            const eng::Vec2 at(60, 60);
            const eng::Vec2 centre(0.5f, 0.5f);
            if (auto* flash = addParticleEffect(star, kStarFlash, at, centre, 1.0f)) {
                flash->setDuration(0.5f);
            }
            if (auto* glitter = addParticleEffect(star, kStarGlitter, at, centre, 1.0f)) {
                glitter->setDuration(3.0f);
            }
        })));
}

void LayerWin::playTimedBonus() {
    const std::string bannerFile = getNameTableEntry(kBonusBannerLayoutEntry);
    if (eng::Node* banner = eng::LayoutLoader::createNode(bannerFile)) {
        banner->setPosition(screenCentre());
        addChild(banner, kBonusBannerZOrder);
        if (eng::ActionTimeline* timeline = eng::LayoutLoader::createTimeline(bannerFile)) {
            banner->runAction(timeline);
            timeline->gotoFrameAndPlay(0, kBannerEndFrame, false);
        }
    }
    if (!totalText_) return;
    // Agrees with the coins credited earlier: the total once and the bonus once, so 145 becomes
    // 290. The number changes at the peak of the pulse.
    const int doubled = total_ * 2;
    eng::Node* text = totalText_;
    text->runAction(eng::Sequence::create(
        eng::ScaleTo::create(kTotalPulseSeconds, 1.1f),
        eng::CallFunc::create([text, doubled] { setLocalizedText(text, std::to_string(doubled)); }),
        eng::ScaleTo::create(kTotalPulseSeconds, 1.0f), eng::CallFunc::create([this] {
            // Display only: the bonus was credited with the win.
            ItemCoins::playAddCoinsEffect(getParent(), screenCentre(), hudCoinsTarget(), 0);
        })));
}

eng::Vec2 LayerWin::hudCoinsTarget() const {
    // Where the HUD's coins widget shows, in the space of the layer the coins fly on.
    eng::Node* parent = getParent();
    // showOn() accepts any node as root, so the cast may fail. Without the HUD or its coins widget
    // the coins fly to a fixed point near the top left.
    const auto* root = dynamic_cast<const LayerGameRoot*>(parent);
    eng::Node* hud = root ? root->getHud() : nullptr;
    eng::Node* coins = findDescendant(hud, getNameTableEntry(kHudCoinsEntry));
    if (!parent || !coins) return eng::Vec2(165, isTallScreen() ? 1412 : 1252);
    return parent->convertToNodeSpace(coins->convertToWorldSpace(eng::Vec2::ZERO));
}

// --- event panels ------------------------------------------------------------------------------

void LayerWin::addEventPanels(int stars) {
    // Counts panels actually made, not events. An event without a panel takes no row, so the next
    // one moves up and no gap appears.
    int k = 0;
    for (const EventDescriptor& event : EventRegistry::all()) {
        if (!event.createWinPanel) continue;
        const std::string name = getNameTableEntry(event.winPanelEntry);
        if (eng::Node* old = getChildByName(name)) old->removeFromParentAndCleanup(true);
        WinPanelContext ctx;
        ctx.stars = stars;
        // One step later than the start of the row's own trail: for row 0 the trail starts at
        // about 0.78 s and this value is about 0.98 s.
        ctx.revealedAfter = (k + 1) * kPanelEffectStep + kPanelEffectDelay;
        eng::Node* panel = event.createWinPanel(ctx);
        if (!panel) continue;
        panel->setPosition(eng::Vec2(kPanelX, panelY(k)));
        addChild(panel, kPanelZOrder, name);
        showPanelEffect(k);
        ++k;
    }
}

void LayerWin::showPanelEffect(int k) {
    const float y = panelY(k);
    // The helper carries the wait, so that RemoveSelf ends the helper and not the win layer.
    eng::Node* helper = eng::Node::create();
    addChild(helper);
    helper->runAction(eng::Sequence::create(
        eng::DelayTime::create(k * kPanelEffectStep + kPanelEffectDelay), eng::CallFunc::create([this, y] {
            eng::ParticleSystem* trail = eng::ParticleSystem::create(kPanelTrail);
            if (!trail) return;
            // Starts 250 to the left of and below its target: for row 0 on a normal screen it
            // flies from (-77, 951) to (173, 1201).
            trail->setPosition(eng::Vec2(kEffectX - kEffectStartOffset, y - kEffectStartOffset));
            addChild(trail, kEffectZOrder);
            trail->runAction(eng::Sequence::create(
                eng::MoveTo::create(kPanelFlySeconds, eng::Vec2(kEffectX, y)),
                eng::CallFunc::create([this, y] {
                    // Runs when the trail arrives. If the layout is missing the callback just
                    // returns, and the trail is still removed by the next step.
                    const std::string file = getNameTableEntry(kImpactLayoutEntry);
                    eng::Node* impact = eng::LayoutLoader::createNode(file);
                    if (!impact) return;
                    impact->setPosition(eng::Vec2(kEffectX, y));
                    addChild(impact, kEffectZOrder);
                    if (auto* tl = eng::LayoutLoader::createTimeline(file)) {
                        impact->runAction(tl);
                        tl->gotoFrameAndPlay(0, kImpactEndFrame, false);
                    }
                    impact->runAction(eng::Sequence::create(eng::DelayTime::create(kImpactSeconds),
                                                            eng::RemoveSelf::create()));
                }),
                eng::RemoveSelf::create()));
        }),
        eng::RemoveSelf::create()));
}

// --- continue ----------------------------------------------------------------------------------

void LayerWin::onContinue() {
    // The first press leaves; the fade to the home scene takes a while and must not be asked twice.
    if (continued_) return;
    continued_ = true;
    playSoundEffect(kSoundButton);
    // The level was already advanced with the rewards, so this passes the new one: after winning
    // level 49 it is 50. The count is raised afterwards, so the first press of a run passes 0.
    if (requestsInterstitial(LevelConfig::level(), continueCount)) sendMessageToJava(kMessageInterstitial);
    ++continueCount;
    // Tells the home scene that it is entered after a win, so it has to be set before the
    // notification goes out.
    SceneHome::fromType = kEnterFromLevelWon;
    eng::NotificationCenter::getInstance()->postNotification("go_to_level");
}

}  // namespace qb
