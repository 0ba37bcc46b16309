#include "home/scene_home.h"

#include <algorithm>
#include <string>

#include "core/common_helpers.h"
#include "core/current_level.h"
#include "core/item_coins.h"
#include "core/layer_setting.h"
#include "core/localisation.h"
#include "core/node_rewarded_video.h"
#include "core/sound.h"
#include "core/sprite_helpers.h"
#include "core/ui_conventions.h"
#include "eng/action/actions.h"
#include "eng/layout/layout_loader.h"
#include "eng/runtime/director.h"
#include "eng/runtime/event_dispatcher.h"
#include "eng/runtime/notification_center.h"
#include "eng/runtime/touch.h"
#include "eng/scene/particle_system.h"
#include "eng/scene/sprite.h"
#include "eng/ui/button.h"
#include "eng/ui/layout.h"
#include "eng/ui/text.h"
#include "events/boards/layer_dream_dash.h"
#include "events/boards/layer_dream_dash_levels.h"
#include "events/boards/layer_piggy_bank.h"
#include "events/boards/piggy_bank_icon.h"
#include "events/event_registry.h"
#include "formats/name_table.h"
#include "home/activities_calendar.h"
#include "home/entry_popups.h"
#include "home/item_level_chest_icon.h"
#include "home/item_level_coin_100_per.h"
#include "home/item_lives_icon.h"
#include "home/item_quest_icon.h"
#include "home/item_star_chest_icon.h"
#include "home/layer_free_coins.h"
#include "home/layer_inbox.h"
#include "home/layer_sale_offer.h"
#include "home/node_free_coins_icon.h"
#include "home/sales_icon.h"
#include "home/sales_schedule.h"
#include "home/stand_in_panel.h"
#include "home/villa/game_villa_guide.h"
#include "home/villa/game_villa_layer.h"
#include "home/villa/item_villa_bar.h"
#include "home/villa/item_villa_button.h"
#include "home/villa/item_villa_star.h"
#include "level/item_star_meter.h"
#include "level/layer_guide.h"
#include "level/layer_play_level.h"

namespace qb {

SceneHome* SceneHome::instance = nullptr;
EnterLevelFromType SceneHome::fromType = kEnterFromLaunch;
int SceneHome::showLayerTimes = 0;
int SceneHome::layerToShow = 0;

namespace {
constexpr int kPopupZOrder = 10;
constexpr float kChestX[2] = {84, 636};
constexpr float kChestY = 450;
// The tutorial overlay shows above the popups it points into (the pre-level popup's slots).
constexpr int kGuideZOrder = kPopupZOrder + 1;
constexpr float kFadeSeconds = 0.6f;
constexpr float kEntryDelay = 0.5f;
constexpr float kTallShift = 160;
constexpr int kCoinsLayoutEntry = 301;
const eng::Size kPlayButtonSize(120, 150);
constexpr float kPlayPanelScale = 1.8f;
constexpr const char* kEntryKey = "home_entry_chain";
// The won-level flight: the last star leaves after 0.5 s, the others 0.5 s apart, each flying 0.5 s;
// the level number changes 0.25 s after sprite 1 lands and the chain runs 25/60 s later.
constexpr float kStarStep = 0.5f;
constexpr float kNumberDelay = 0.25f;
constexpr float kChainAfterNumber = 25.0f / 60.0f;
constexpr float kBounceSeconds = 31.0f / 60.0f;
constexpr const char* kLevelSparkle = "by/tlf_sea_visit.plist";

std::vector<eng::Vec2> stackIcons(const std::vector<bool>& visible, eng::Vec2 first, eng::Vec2 step) {
    std::vector<eng::Vec2> places;
    int shownAbove = 0;
    for (bool shown : visible) {
        places.push_back(first + step * static_cast<float>(shownAbove));
        if (shown) ++shownAbove;
    }
    return places;
}
}  // namespace

// --- pure placement rules ------------------------------------------------------------------------

std::vector<eng::Vec2> layoutLeftIconColumn(const std::vector<bool>& visible) {
    return stackIcons(visible, eng::Vec2(60, 1080), eng::Vec2(0, -108));
}

std::vector<eng::Vec2> layoutRightIconColumn(const std::vector<bool>& visible) {
    return stackIcons(visible, eng::Vec2(660, 1080), eng::Vec2(0, -108));
}

std::vector<eng::Vec2> layoutBottomIconRow(const std::vector<bool>& visible, bool tall) {
    return stackIcons(visible, eng::Vec2(200, tall ? -87.37f : 72.63f), eng::Vec2(120, 0));
}

LevelNumberPlacement levelNumberPlacement(int currentLevel, int stars) {
    const int shown = stars != 0 ? currentLevel - 1 : currentLevel;
    LevelNumberPlacement p;
    p.text = std::to_string(shown);
    // The corrections look at the current level, not at the number shown.
    switch (p.text.size()) {
        case 4:
            p.position = eng::Vec2(60.63f, 77.39f);
            p.box = eng::Size(99, 51);
            break;
        case 3:
            p.position = eng::Vec2(58.94f, 75.42f);
            p.box = eng::Size(89, 61);
            break;
        case 2: {
            float x = 61;
            if (currentLevel % 10 == 1) x -= 3;
            if (currentLevel >= 10 && currentLevel <= 19) x -= 3;
            p.position = eng::Vec2(x, 76);
            p.box = eng::Size(74, 75);
            break;
        }
        default:
            p.position = eng::Vec2(currentLevel % 10 == 1 ? 54.25f : 58.25f, 75.7f);
            p.box = eng::Size(40, 79);
            break;
    }
    return p;
}

// --- the scene -----------------------------------------------------------------------------------

SceneHome* SceneHome::createScene() { return eng::createAndInit<SceneHome>(); }

SceneHome::~SceneHome() {
    if (villaTouches_) {
        eng::Director::getInstance()->getEventDispatcher()->removeEventListener(villaTouches_);
        villaTouches_->release();
    }
    eng::NotificationCenter::getInstance()->removeAllObservers(this);
    unschedule(kEntryKey);
    if (instance == this) instance = nullptr;
}

void SceneHome::returnToHome(EnterLevelFromType kind) {
    fromType = kind;
    eng::Director* director = eng::Director::getInstance();
    if (director->isTransitionRunning()) return;
    director->replaceSceneWithFade(kFadeSeconds, createScene());
}

bool SceneHome::init() {
    if (!SceneBase::init()) return false;
    instance = this;
    playHomeMusic();
    buildLayout();
    // The events that start now are seen by every icon made below.
    ActivitiesCalendar::init();
    buildVilla();
    bindIcons();

    guide_ = LayerGuide::create();
    addChild(guide_, kGuideZOrder);

    eng::NotificationCenter* center = eng::NotificationCenter::getInstance();
    center->addObserver(this, kShowLayer, [this] { openRequestedLayer(); });
    center->addObserver(this, kCheckShowLayer, [this] { onCheckShowLayer(); });
    center->addObserver(this, NodeRewardedVideo::kWatchedNotification, [this] { onVideoWatched(); });

    showLayerTimes = 0;
    setTouchesAllowed(false);
    const int stars = ItemStarMeter::getStars();
    if (stars < 1) {
        scheduleOnce([this](float) { runEntryPopups(); }, kEntryDelay, kEntryKey);
    } else {
        startStarFlight(stars);
    }
    placeIcons();
    return true;
}

void SceneHome::buildLayout() {
    const eng::Size visible = getContentSize();
    const bool tall = isTallScreen();
    // The home's sky; it grows only when the screen is larger than the picture.
    eng::Sprite* background = eng::Sprite::create(kBackgroundFile);
    background->setName(kBackgroundName);
    background->setPosition(eng::Vec2(visible.width / 2, visible.height / 2));
    if (visible.width > kBackgroundWidth || visible.height > kBackgroundHeight) {
        background->setScale(std::max(visible.width / kBackgroundWidth, visible.height / kBackgroundHeight));
    }
    addChild(background, -1);
    layout_ = eng::Node::create();
    layout_->setName(kLayoutName);
    layout_->setContentSize(eng::Size(720, 1280));
    layout_->setPosition(eng::Vec2(0, tall ? kTallShift : 0));
    addChild(layout_);

    // The play panel: the play button with the level number on it.
    eng::Node* playPanel = eng::Node::create();
    playPanel->setName("PlayPanel");
    playPanel->setScale(kPlayPanelScale);
    playPanel->setPosition(eng::Vec2(360, tall ? 330 - kTallShift : 330));
    layout_->addChild(playPanel);
    playButton_ = makeLabelButton("", kPlayButtonSize, [this] { play(); });
    playButton_->setName(kPlayButtonName);
    playPanel->addChild(playButton_);
    levelText_ = dynamic_cast<eng::ui::Text*>(playButton_->getChildByName("Text"));
    showLevelNumber();

    // Coins at the top, lives at the top left, settings at the top right.
    eng::Node* coins = eng::LayoutLoader::createNode(getNameTableEntry(kCoinsLayoutEntry));
    coins->setPosition(eng::Vec2(360, 1210));
    layout_->addChild(coins);
    coinsNode_ = coins;
    ItemCoins* coinsWidget = ItemCoins::create();
    coinsWidget->setRootBoard(coins, this);

    eng::ui::Button* settings = eng::ui::Button::create("pop_btn_settings.png");
    settings->setName(kSettingsButtonName);
    settings->setPosition(eng::Vec2(640, 1210));
    addButtonTouchConvention(settings, [this](int) {
        playSoundEffect(kSoundButton);
        openSettings();
    });
    layout_->addChild(settings);
    addMailBadge(settings);
    eng::Node* lives = eng::Node::create();
    lives->setName(kLivesNodeName);
    lives->setPosition(eng::Vec2(80, 1210));
    layout_->addChild(lives);
    ItemLivesIcon::create()->setRootBoard(lives, this);
    eng::Node* levelCoins = eng::Node::create();
    levelCoins->setName(kLevelCoinsNodeName);
    levelCoins->setPosition(eng::Vec2(580, 1120));
    layout_->addChild(levelCoins);
    ItemLevelCoin100Per::create()->setRootBoard(levelCoins, this);

    // The chests flank the top of the play button, clear of the villa's low badges beside it: stars
    // fill the one on the right, won levels the left.
    eng::Node* starChest = eng::Node::create();
    starChest->setName(kStarChestNodeName);
    starChest->setPosition(eng::Vec2(kChestX[1], tall ? kChestY - kTallShift : kChestY));
    layout_->addChild(starChest);
    starChest_ = ItemStarChestIcon::create();
    starChest_->attachTo(starChest, this);
    eng::Node* levelChest = eng::Node::create();
    levelChest->setName(kLevelChestNodeName);
    levelChest->setPosition(eng::Vec2(kChestX[0], tall ? kChestY - kTallShift : kChestY));
    layout_->addChild(levelChest);
    ItemLevelChestIcon::create()->attachTo(levelChest, this);

    // The villa's stars, where a won level's stars fly to.
    eng::Node* starMeter = eng::LayoutLoader::createNode(getNameTableEntry(ItemVillaStar::kLayoutEntry));
    starMeter->setName(kStarMeterName);
    starMeter->setPosition(eng::Vec2(360, 1120));
    layout_->addChild(starMeter);
    starText_ = textChild(childByEntry(starMeter, ItemVillaStar::kButtonEntry));
    starTarget_ = starMeter;
    setStarCount(GameVillaLayer::getStarNum());

    // The shield swallows touches on the home layout while the entry chain has not let them through.
    eng::ui::Layout* shield = eng::ui::Layout::create();
    shield->setName(kShieldName);
    shield->setContentSize(visible);
    shield->setTag(1);
    shield_ = shield;
    // Added right after the layout at its z: over the layout, under every popup.
    addChild(shield, 0);
}

void SceneHome::buildVilla() {
    GameVillaLayer::initVilla();
    if (!GameVillaLayer::isShown) return;
    villa_ = GameVillaLayer::create();
    if (!villa_) return;
    addChild(villa_, -2);
    if (eng::Node* sky = getChildByName(getNameTableEntry(724))) sky->setVisible(false);
    // The room pans under every touch; its own buttons still get theirs.
    villaTouches_ = eng::EventListenerTouchOneByOne::create();
    villaTouches_->retain();
    villaTouches_->onTouchBegan = [this](eng::Touch* touch, void*) {
        villa_->beginTouch(touch->getLocation());
        return true;
    };
    villaTouches_->onTouchMoved = [this](eng::Touch* touch, void*) {
        villa_->moveTouch(touch->getLocation(), touch->getDelta());
    };
    villaTouches_->onTouchEnded = [this](eng::Touch* touch, void*) {
        villa_->endTouch(touch->getLocation());
    };
    villaTouches_->onTouchCancelled = villaTouches_->onTouchEnded;
    eng::Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(villaTouches_, -5);
}

void SceneHome::bindVillaIcons() {
    ItemVillaStar::create()->attachTo(starTarget_, this);
    if (!villa_) return;
    eng::Node* button = eng::LayoutLoader::createNode(getNameTableEntry(ItemVillaButton::kLayoutEntry));
    button->setPosition(eng::Vec2(75, isTallScreen() ? 240 : 80));
    layout_->addChild(button);
    ItemVillaButton::create()->attachTo(button, this);
    eng::Node* bar = eng::LayoutLoader::createNode(getNameTableEntry(ItemVillaBar::kLayoutEntry));
    // Under the star counter, which moves down on tall screens while the bar stays.
    bar->setPosition(eng::Vec2(360, isTallScreen() ? 880 : 1040));
    layout_->addChild(bar);
    ItemVillaBar::create()->attachTo(bar, GameVillaLayer::roomIndex, this);
}

void SceneHome::showVillaGuide() {
    if (!villa_ || getChildByName(GameVillaGuide::kName)) return;
    GameVillaGuide* guide = GameVillaGuide::create(villa_);
    addPopup(guide, GameVillaGuide::kName);
    guide->show(1);
}

void SceneHome::bindIcons() {
    bindVillaIcons();
    // Every icon has a place in its column, hidden until its feature binds an icon that shows.
    for (int i = 0; i < kHomeIconCount; ++i) {
        eng::Node* node = eng::Node::create();
        node->setVisible(false);
        layout_->addChild(node);
        icons_[i] = node;
    }
    for (const EventDescriptor& event : EventRegistry::all()) {
        if (event.homeIcon < 0 || event.homeIcon >= kHomeIconCount || !event.bindHomeIcon) continue;
        event.bindHomeIcon(icons_[event.homeIcon], this);
    }
    ItemQuestIcon::create()->setRootBoard(icons_[static_cast<int>(HomeIcon::Quest)], this);
    NodeFreeCoinsIcon::create()->attachTo(icons_[static_cast<int>(HomeIcon::FreeCoins)], this);
    SalesIcon::create()->setRootBoard(icons_[static_cast<int>(HomeIcon::SaleOffer)], this);
}

void SceneHome::placeIcons() {
    const auto visibility = [this](int first, int count) {
        std::vector<bool> v;
        for (int i = first; i < first + count; ++i) v.push_back(icons_[i]->isVisible());
        return v;
    };
    const int left = static_cast<int>(HomeIcon::Tournament);
    const int right = static_cast<int>(HomeIcon::FarmPass);
    const int bottom = static_cast<int>(HomeIcon::Quest);
    const std::vector<eng::Vec2> l = layoutLeftIconColumn(visibility(left, right - left));
    const std::vector<eng::Vec2> r = layoutRightIconColumn(visibility(right, bottom - right));
    const std::vector<eng::Vec2> b =
        layoutBottomIconRow(visibility(bottom, kHomeIconCount - bottom), isTallScreen());
    for (size_t i = 0; i < l.size(); ++i) icons_[left + i]->setPosition(l[i]);
    for (size_t i = 0; i < r.size(); ++i) icons_[right + i]->setPosition(r[i]);
    for (size_t i = 0; i < b.size(); ++i) icons_[bottom + i]->setPosition(b[i]);
}

void SceneHome::startStarFlight(int stars) {
    // The won screen has already banked the stars in the villa's count; the flight only shows them
    // arriving, so the counter starts at what it held before them.
    const int banked = GameVillaLayer::getStarNum();
    setStarCount(banked - stars);
    // The stars go into the star chest now; the flight only shows them landing.
    ItemStarChestIcon::addStars(stars);
    if (starChest_) starChest_->setStarsInFlight(stars);
    eng::Node* chestNode = starChest_ ? starChest_->getLayoutNode() : nullptr;
    const eng::Vec2 target =
        chestNode ? layout_->convertToNodeSpace(chestNode->convertToWorldSpace(eng::Vec2::ZERO))
                  : starTarget_->getPosition();
    for (int i = 0; i < 3; ++i) {
        eng::Sprite* star = eng::Sprite::createWithSpriteFrameName("hud_star_on.png");
        if (!star) continue;
        star->setName("FlyingStar" + std::to_string(i + 1));
        star->setPosition(eng::Vec2(250 + 110 * i, 700));
        layout_->addChild(star, 5);
        if (i >= stars) {
            star->setVisible(false);
            continue;
        }
        // The last sprite leaves first, so sprite 1 (i = 0) arrives last.
        auto* arrive = eng::CallFunc::create([this, i, banked] {
            playSoundEffect("yk_div_suppose");
            setStarCount(starCount_ + 1);
            if (starChest_) starChest_->receiveStar();
            if (i == 0) onLastStarArrived(banked);
        });
        star->runAction(eng::Sequence::create(
            eng::DelayTime::create(kStarStep * static_cast<float>(stars - i)),
            eng::Spawn::create(eng::MoveTo::create(kStarStep, target), eng::ScaleTo::create(kStarStep, 0.25f),
                               eng::RotateBy::create(kStarStep, 180)),
            eng::Hide::create(), arrive));
    }
}

void SceneHome::onLastStarArrived(int banked) {
    setStarCount(banked);
    ItemStarMeter::starsCount = 0;
    // The play button's own bounce while its number changes (its frames 10..41).
    playButton_->runAction(eng::Sequence::create(eng::DelayTime::create(kNumberDelay),
                                                 eng::ScaleTo::create(kBounceSeconds / 2, 1.12f),
                                                 eng::ScaleTo::create(kBounceSeconds / 2, 1.0f)));
    levelText_->runAction(eng::Sequence::create(
        eng::DelayTime::create(kNumberDelay), eng::CallFunc::create([this] {
            showLevelNumber();
            if (eng::Node* sparkle = addParticleEffect(playButton_, kLevelSparkle, eng::Vec2(60, 75),
                                                       eng::Vec2(0.5f, 0.5f), 1.0f)) {
                sparkle->setLocalZOrder(100);
            }
            playSoundEffect("yk_con_fly");
        }),
        eng::DelayTime::create(kChainAfterNumber), eng::CallFunc::create([this] {
            runEntryPopups();
            setTouchesAllowed(true);
        })));
}

void SceneHome::addMailBadge(eng::Node* settings) {
    eng::Sprite* badge = eng::Sprite::createWithSpriteFrameName(kMailBadgeFrame);
    if (!badge) return;
    badge->setName(kMailBadgeName);
    const eng::Size size = settings->getContentSize();
    badge->setPosition(eng::Vec2(size.width * 0.85f, size.height * 0.85f));
    settings->addChild(badge, 1);
    const auto refreshBadge = [badge] {
        const bool unread = LayerInbox::getUnreadMailCount() > 0;
        if (unread == badge->isVisible() && badge->getNumberOfRunningActions() > 0) return;
        badge->stopAllActions();
        badge->setScale(1);
        badge->setVisible(unread);
        if (unread) {
            badge->runAction(eng::RepeatForever::create(
                eng::Sequence::create(eng::ScaleTo::create(0.5f, 1.2f), eng::ScaleTo::create(0.5f, 1.0f),
                                      eng::DelayTime::create(1.0f))));
        }
    };
    refreshBadge();
    eng::NotificationCenter::getInstance()->addObserver(badge, LayerInbox::kMailChanged, refreshBadge);
}

void SceneHome::setStarCount(int n) {
    starCount_ = n;
    if (starText_) setLocalizedText(starText_, std::to_string(std::max(n, 0)));
}

eng::Vec2 SceneHome::coinsFlyTarget() {
    constexpr float kShiftX = -84;
    eng::Node* coins = instance ? instance->coinsNode_ : nullptr;
    if (!coins || !coins->getParent()) return eng::Vec2(360 + kShiftX, 1210);
    return coins->getParent()->convertToWorldSpace(coins->getPosition()) + eng::Vec2(kShiftX, 0);
}

eng::Node* SceneHome::visibleIcon(HomeIcon icon) const {
    eng::Node* node = iconNode(icon);
    return node && node->isVisible() ? node : nullptr;
}

void SceneHome::showLevelNumber() {
    if (!levelText_) return;
    const LevelNumberPlacement p = levelNumberPlacement(currentLevel(), ItemStarMeter::getStars());
    levelText_->setString(p.text);
    levelText_->setScale(1.0f);
    levelText_->setPosition(p.position);
    fitTextToBox(levelText_, p.box);
}

void SceneHome::setTouchesAllowed(bool allowed) {
    if (!shield_) return;
    shield_->setTouchEnabled(!allowed);
}

bool SceneHome::areTouchesAllowed() const { return !shield_ || !shield_->isTouchEnabled(); }

// --- the chain and the requests ------------------------------------------------------------------

void SceneHome::runEntryPopups() {
    EntryInput in;
    in.questPending = ItemQuestIcon::isRewardPending();
    in.shownCount = showLayerTimes;
    in.fromType = fromType;
    in.rowHolds = [this](int row) { return entryRows()[row - 1].holds(*this); };
    in.guideHidden = [this] { return !guide_ || !guide_->isShowing(); };
    const EntryStep step = decideEntryStep(in);
    if (step.allowTouches) setTouchesAllowed(true);
    chainRunning_ = step.chainRunning;
    showLayerTimes = step.shownCount;
    if (step.action == EntryAction::Row) entryRows()[step.row - 1].open(*this);
    if (step.action == EntryAction::LevelStart) showLevelStartPopup();
}

void SceneHome::onCheckShowLayer() {
    if (chainRunning_) runEntryPopups();
}

void SceneHome::showLayer(int id) {
    layerToShow = id;
    eng::NotificationCenter::getInstance()->postNotification(kShowLayer);
}

void SceneHome::openRequestedLayer() {
    if (layerToShow == kLayerLevelStart) {
        showLevelStartPopup();
        return;
    }
    const int sale = layerToShow - SalesSchedule::kFirstLayer;
    if (sale >= 0 && sale < SalesSchedule::kTypes) {
        const std::string name = getNameTableEntry(LayerSaleOffer::kNameEntries[sale]);
        if (!getChildByName(name)) addPopup(LayerSaleOffer::create(sale), name);
        return;
    }
    if (layerToShow == LayerDreamDash::kLayerBoard) {
        if (!getChildByName(LayerDreamDash::kName)) addPopup(LayerDreamDash::create(), LayerDreamDash::kName);
        return;
    }
    if (layerToShow == PiggyBankIcon::kLayerPiggyBank) {
        const std::string name = getNameTableEntry(LayerPiggyBank::kNameEntry);
        if (!getChildByName(name)) addPopup(LayerPiggyBank::create(), name);
        return;
    }
    if (layerToShow == LayerDreamDash::kLayerBoardSelect) {
        if (!getChildByName(LayerDreamDashLevels::kName)) {
            addPopup(LayerDreamDashLevels::create(), LayerDreamDashLevels::kName);
        }
        return;
    }
    // The other requestable layers belong to events that do not run yet, so nothing can ask for
    // them; an id outside the table does nothing.
}

void SceneHome::addPopup(eng::Node* popup, const std::string& name) {
    if (popup) addChild(popup, kPopupZOrder, name);
}

void SceneHome::onVideoWatched() {
    if (NodeRewardedVideo::type != kVideoFreeCoins) return;
    addPopup(LayerFreeCoinsReward::create(), LayerFreeCoinsReward::kName);
    if (auto* panel =
            dynamic_cast<LayerFreeCoins*>(getChildByName(getNameTableEntry(LayerFreeCoins::kNameEntry)))) {
        panel->rollOffer(1.5f);
    }
}

// --- buttons -------------------------------------------------------------------------------------

void SceneHome::openSettings() {
    LayerSetting::type = LayerSetting::kTypeHome;
    addChild(LayerSetting::create(), kPopupZOrder, "LayerSetting");
}

void SceneHome::play() {
    if (ItemQuestIcon::isRewardPending()) return;
    showLevelStartPopup();
}

void SceneHome::showLevelStartPopup() {
    const std::string name = getNameTableEntry(LayerPlayLevel::kNameEntry);
    if (getChildByName(name)) return;
    LayerPlayLevel* popup = LayerPlayLevel::create();
    if (!popup) return;
    popup->setOpenedInLevelScene(false);
    if (guide_) {
        popup->setGuide(guide_);
        guide_->setBoosterOwner(popup);
    }
    addChild(popup, kPopupZOrder, name);
}

}  // namespace qb
