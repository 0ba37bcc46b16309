#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "eng/base/geometry.h"
#include "home/scene_base.h"

namespace eng {
class ActionTimeline;
class EventListenerTouchOneByOne;
class Node;
namespace ui {
class Button;
class Text;
class Widget;
}  // namespace ui
}  // namespace eng

namespace qb {

class ItemStarChestIcon;
class LayerGuide;
class GameVillaLayer;

// How the home scene is entered; whoever leaves for it sets SceneHome::fromType first.
enum EnterLevelFromType : int {
    kEnterFromLaunch = 0,
    kEnterFromLevelWon = 1,
    kEnterFromLevelLeft = 2,  // lost or abandoned
    kEnterFromEvent = 3,
};

// The icons of the home screen's columns and row, and the others the entry chain points at.
enum class HomeIcon : int {
    // left column, top down
    Tournament,
    Jackpot,
    ShellTower,
    Monopoly,
    MagicPair,
    MiniCup,
    DreamDash,
    TreasureWheel,
    WishWheel,
    TreasureExpress,
    // right column
    FarmPass,
    PiggyBank,
    SaleOffer,
    MonthlyPass,
    // bottom row
    Quest,
    FreeCoins,
    Merge,
    Count
};
inline constexpr int kHomeIconCount = static_cast<int>(HomeIcon::Count);

// How far a home icon's pictures, labels and badges reach from its place, in design points.
struct IconReach {
    float left = 0, right = 0, below = 0, above = 0;
};
// What an icon's visible subtree covers around its place (empty nodes count for nothing).
IconReach measureIconReach(const eng::Node* icon);

// Where a column's icons stand: every icon gets a place, and only the visible ones above it push it
// down (or, in the bottom row, right). The step is 108 points (120 in the row) unless the reaches of
// two neighbours need more, so that a countdown under one icon never covers the next; an icon that
// would reach past the screen's edge moves in. Reaches left out count as none.
std::vector<eng::Vec2> layoutLeftIconColumn(const std::vector<bool>& visible,
                                            const std::vector<IconReach>& reach = {});
std::vector<eng::Vec2> layoutRightIconColumn(const std::vector<bool>& visible,
                                             const std::vector<IconReach>& reach = {});
std::vector<eng::Vec2> layoutBottomIconRow(const std::vector<bool>& visible, bool tall,
                                           const std::vector<IconReach>& reach = {});
// A column that would reach below `floor` (the chest under it) goes on in a next column, `columnStep`
// to the side: from the first visible icon that would reach below it, the icons start again at the
// height of the column's top one.
void wrapIconColumn(std::vector<eng::Vec2>& places, const std::vector<bool>& visible,
                    const std::vector<IconReach>& reach, float floor, float columnStep);

// The play button's level text: what it reads, where it stands in the button and the box it is
// fitted into, by its number of digits.
struct LevelNumberPlacement {
    std::string text;
    eng::Vec2 position;
    eng::Size box;
};
// `stars` are the stars of the last won level still to fly; while any are left the old number shows.
LevelNumberPlacement levelNumberPlacement(int currentLevel, int stars);

// The home scene (the level map): the play panel with the level number, the coins, lives and
// settings, the icon columns, the entry popups and layer requests.
class SceneHome : public SceneBase {
  public:
    // Paths of names from the scene to nodes of the home layout.
    static constexpr const char* kLayoutName = "LayerHome";
    static constexpr const char* kBackgroundPath = "LayerHome/HomeBackground";
    static constexpr float kBackgroundWidth = 768, kBackgroundHeight = 1386;
    static constexpr const char* kPlayButtonPath = "LayerHome/Panel_Right/Node_PlayPanel/Button_Play";
    static constexpr const char* kSettingsPath = "LayerHome/Panel_Right/Node_Settings";
    static constexpr const char* kLivesPath = "LayerHome/Panel_Main/Node_Lives";
    static constexpr const char* kLevelCoinsPath = "LayerHome/Panel_Right/Node_LevelCoinBonus";
    static constexpr const char* kStarMeterPath = "LayerHome/Panel_Main/Node_VillaStar";
    static constexpr const char* kShieldPath = "LayerHome/Panel_TouchShield";
    static constexpr const char* kShowLayer = "show_layer";
    static constexpr const char* kCheckShowLayer = "check_show_layer";
    static constexpr int kLayerCount = 13;
    static constexpr int kLayerLevelStart = 5;

    static SceneHome* createScene();
    bool init() override;
    ~SceneHome() override;

    // The home scene being shown; nullptr once it is gone.
    static SceneHome* instance;
    static EnterLevelFromType fromType;
    // Automatic popups shown by the chain since this home scene was built.
    static int showLayerTimes;
    // The id of the last layer request.
    static int layerToShow;

    // Stores the kind and replaces the running scene with a new home scene through a 0.6 s fade.
    static void returnToHome(EnterLevelFromType kind);

    // --- layer requests and the entry chain -------------------------------------------------------
    // Stores the id and posts "show_layer"; only a running home scene answers it.
    static void showLayer(int id);
    // "show_layer": opens the requested layer unless one of its name is open; unknown ids do nothing.
    void openRequestedLayer();
    // The events open their own requestable layers (ELayers): what opens layer `id` on the home.
    static void registerLayerOpener(int id, std::function<void(SceneHome& home)> open);
    // One step of the chain of automatic entry popups.
    void runEntryPopups();
    // "check_show_layer": the next step while the chain runs.
    void onCheckShowLayer();
    // "msg_video_watched": a free-coins video pays the offer shown, and the panel draws a new one.
    void onVideoWatched();
    bool isChainRunning() const { return chainRunning_; }

    // --- the screen -------------------------------------------------------------------------------
    // The pre-level popup, opened on the home scene (so its close only removes it).
    void showLevelStartPopup();
    void setTouchesAllowed(bool allowed);
    bool areTouchesAllowed() const;
    void showLevelNumber();
    // What the play button does: the pre-level popup, unless a quest reward waits.
    void play();

    // An icon's node when it is bound and shown; nullptr otherwise.
    eng::Node* visibleIcon(HomeIcon icon) const;
    eng::Node* iconNode(HomeIcon icon) const { return icons_[static_cast<int>(icon)]; }
    // Adds a popup of the chain or a request at z 0 (above the home layout) under `name`.
    void addPopup(eng::Node* popup, const std::string& name);
    // Whether a screen or popup (or the tutorial overlay) shows over the home.
    bool hasOpenLayer() const;
    // The back key on the bare home asks whether to quit; over a screen or popup it is theirs.
    void onBackKey();

    // A screen or popup laid over the running home takes the screen: every other finger still down
    // lets go without acting, so two taps landing in one frame open one popup, not two.
    void addChild(eng::Node* child) override;
    void addChild(eng::Node* child, int localZOrder) override;
    void addChild(eng::Node* child, int localZOrder, int tag) override;
    void addChild(eng::Node* child, int localZOrder, const std::string& name) override;

    LayerGuide* getGuide() const { return guide_; }
    // The villa room behind the icons; nullptr when the villa is not shown.
    GameVillaLayer* getVillaLayer() const { return villa_; }
    // The villa guide of the entry chain, over the villa.
    void showVillaGuide();

    // Where rewards fly to on the home scene: the coins widget moved 84 to the left (scene space).
    static eng::Vec2 coinsFlyTarget();
    // The coins counter of the home layout, where rewards fly to.
    eng::Node* getCoinsNode() const { return coinsNode_; }

  protected:
    friend class eng::Factory;
    SceneHome() = default;

  private:
    eng::Node* mainNode(int entry) const;
    eng::Node* rightNode(int entry) const;
    void bindIcons();
    void bindIcon(HomeIcon icon);
    void buildVilla();
    void bindVillaAndRightIcons();
    void bindPlayButton();
    void placeIcons();
    void startStarFlight(int stars);
    void onLastStarArrived(int banked);
    void setStarCount(int n);
    void onChildAdded(eng::Node* child);

    LayerGuide* guide_ = nullptr;      // child of this scene
    GameVillaLayer* villa_ = nullptr;  // child of this scene
    eng::EventListenerTouchOneByOne* villaTouches_ = nullptr;
    eng::Node* layout_ = nullptr;
    eng::Node* mainPanel_ = nullptr;
    eng::Node* rightPanel_ = nullptr;
    eng::Node* villaBarPanel_ = nullptr;
    eng::ActionTimeline* playTimeline_ = nullptr;  // run by the play panel
    eng::Node* coinsNode_ = nullptr;
    eng::ui::Button* playButton_ = nullptr;
    eng::ui::Text* levelText_ = nullptr;
    eng::ui::Widget* shield_ = nullptr;
    eng::Node* starTarget_ = nullptr;
    eng::Node* starText_ = nullptr;
    ItemStarChestIcon* starChest_ = nullptr;  // child of this scene
    int starCount_ = 0;
    std::array<eng::Node*, kHomeIconCount> icons_{};
    bool chainRunning_ = false;
};

}  // namespace qb
