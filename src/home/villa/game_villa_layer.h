#pragma once

#include <array>
#include <string>
#include <vector>

#include "eng/base/geometry.h"
#include "eng/scene/node.h"
#include "eng/ui/widget.h"

namespace eng {
class ActionTimeline;
class SkeletonAnimation;
class Sprite;
namespace ui {
class Button;
}
}  // namespace eng

namespace qb {

class SceneHome;

// The room being furnished, behind the home scene's icons: a wide picture the player pans, the
// pieces bought with stars, the buy badge on the next piece with its confirmation, and the pet.
class GameVillaLayer : public eng::Node {
  public:
    static constexpr const char* kShowVillaView = "show_villa_view";
    static constexpr const char* kVillaViewName = "GameVillaView";
    static constexpr int kContentEntry = 199;
    static constexpr int kBadgeEntry = 774;
    static constexpr int kConfirmEntry = 775;
    static constexpr int kBadgeTimelineEntry = 778;
    static constexpr int kConfirmTimelineEntry = 779;
    static constexpr int kBuyButtonEntry = 827;
    static constexpr int kTextEntry = 103;
    static constexpr int kPriceButtonEntry = 828;
    static constexpr int kPriceLabelEntry = 831;
    static constexpr int kCloseAreaEntry = 217;
    static constexpr int kPetEntry = 832;
    static constexpr int kSpeechEntry = 833;
    static constexpr int kNoticeEntry = 700;
    static constexpr int kNoticeNameEntry = 836;
    static constexpr int kStarSprites = 15;
    static constexpr const char* kPetSkeleton = "hon_beautiful/hon_toronto/tolbo_pet.skel";
    static constexpr const char* kFingerSkeleton = "hon_beautiful/hon_refresh/dq_doily_floord.skel";

    // The room shown this time, and whether the home scene builds the layer at all.
    static int roomIndex;
    static bool isShown;

    // Decides roomIndex and isShown for this home build.
    static void initVilla();
    static GameVillaLayer* create();
    static bool shouldShowGuide();
    static int getStarNum();
    static void setStarNum(int n);

    ~GameVillaLayer() override;
    bool init() override;

    // --- touches forwarded by the home scene -----------------------------------------------------
    void beginTouch(eng::Vec2 location);
    void moveTouch(eng::Vec2 location, eng::Vec2 delta);
    void endTouch(eng::Vec2 location);
    void onFurnitureTouch(eng::Ref* sender, eng::ui::TouchEventType type);

    // --- buying (also driven by the villa guide) -------------------------------------------------
    void playBuyAnimation(int price);
    // The confirmation panel: opening sets its text (when asked) and plays its opening frames.
    void openConfirm(bool setText);
    void closeConfirm();
    bool isConfirmOpen() const { return confirmOpen_; }
    void setConfirmOpen(bool open) { confirmOpen_ = open; }
    // Buys the next piece: the count (and, with the last piece, the completion and the gift) is
    // stored at once; the star flight only shows it.
    void buyNextPiece();
    int bought() const { return bought_; }
    int room() const { return room_; }

    // --- nodes (tests and the guide) -------------------------------------------------------------
    eng::Node* content() const { return content_; }
    eng::Node* badge() const { return badge_; }
    eng::Node* badgeButton() const { return badgeButton_; }
    eng::Node* confirm() const { return confirm_; }
    eng::Node* buyButton() const { return buyButton_; }
    eng::Node* pet() const { return pet_; }
    eng::Node* finger() const { return finger_; }
    eng::Node* piece(int i) const;
    eng::Node* oldPiece(int i) const;
    bool isPetBusy() const { return petBusy_; }
    bool isSpeechShowing() const { return speechShowing_; }
    float idlePeriod() const { return idlePeriod_; }

    // The view position for a bought count (content's top-right corner) and the pet's default place.
    static eng::Vec2 viewPositionFor(int room, int bought, bool tall);
    static eng::Vec2 petPositionFor(int room, int bought);
    static eng::Vec2 badgePositionFor(int room, int bought);

  protected:
    friend class eng::Factory;
    GameVillaLayer() = default;

  private:
    void buildRoom();
    void bindButton(eng::Node* node, int tag);
    void applyVisibility();
    void placeBadge();
    void scrollToNextPiece(int mode);
    void updateFinger();
    void showNotEnoughStars();
    void revealPiece(int count);
    void popNode(eng::Node* node, float delay, float base);
    void checkRoomComplete();

    // pet
    void setUpPet();
    void idleStep(float dt);
    void playIdleSequence();
    void showPetSpeech();
    void pressPiece(int tag);
    void releasePiece(int tag);
    std::vector<eng::Node*> reactingNodes(int tag) const;

    SceneHome* home() const;
    bool touchesAllowed() const;
    void setTouchLock(bool locked);

    int room_ = 0;
    int pieces_ = 0;
    int bought_ = 0;
    int highestRoom_ = 0;
    bool confirmOpen_ = false;
    bool petDragging_ = false;
    bool petBusy_ = false;
    bool speechShowing_ = false;
    bool firstStarArrived_ = false;
    bool justBuilt_ = true;
    float idleTimer_ = 0;
    float idlePeriod_ = 0;

    eng::Node* roomLayout_ = nullptr;
    eng::Node* content_ = nullptr;
    eng::Node* badge_ = nullptr;
    eng::ui::Widget* badgeButton_ = nullptr;
    eng::ActionTimeline* badgeTimeline_ = nullptr;
    eng::Node* confirm_ = nullptr;
    eng::ActionTimeline* confirmTimeline_ = nullptr;
    eng::Node* buyButton_ = nullptr;
    eng::Node* confirmText_ = nullptr;
    eng::Node* priceLabel_ = nullptr;
    eng::Node* pet_ = nullptr;
    eng::SkeletonAnimation* petSkeleton_ = nullptr;
    eng::Node* speech_ = nullptr;
    eng::ActionTimeline* speechTimeline_ = nullptr;
    eng::Node* finger_ = nullptr;
    std::vector<eng::Node*> pieceNodes_;
    std::vector<eng::Node*> oldPieceNodes_;
    float dragDistance_ = 0;
    std::vector<eng::Node*> starSprites_;
};

}  // namespace qb
