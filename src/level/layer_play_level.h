#pragma once

#include <array>

#include "core/popup_layer.h"

namespace qb {

class ItemPreLevelBooster;
class LayerGuide;

// The popup before a level: the level number, the four pre-level boosters (3 to 6), a running
// unlimited-booster time, Play (with a life), and from level 101 on, while a video is ready, a video
// gift that draws one booster for this level and starts it at once.
//
// The choice reaches the board through two statics, which the board reads and clears when the level
// starts. A booster is taken from the stock or paid the moment it is chosen; deselecting it, closing
// the popup, or opening the next popup before the level took it gives it back the way it came.
class LayerPlayLevel : public PopupLayer {
  public:
    static constexpr int kNameEntry = 772;  // its name where it is added
    static constexpr int kLayoutEntry = 1368;
    static constexpr int kGiftLayoutEntry = 1390;
    static constexpr int kEntryPlay = 755;
    static constexpr int kEntryVideoBox = 1375;
    static constexpr int kEntryVideo = 1377;
    static constexpr int kEntryPictureGroup = 1378;
    static constexpr int kEntryPicture = 340;
    static constexpr int kEntryBoxCaption = 1176;
    static constexpr int kEntryBoostersCaption = 1382;
    static constexpr int kEntryBoosterRow = 1383;
    static constexpr int kEntrySlot = 1387;  // + "1".."4"
    static constexpr int kEntryUnlimited = 1384;
    static constexpr int kEntryUnlimitedContent = 1385;
    static constexpr int kEntryUnlimitedText = 1386;
    static constexpr int kEntryUnlimitedItem = 1389;  // + "1".."4"
    static constexpr int kEntryGiftParticle = 174;
    static constexpr int kTagPlay = 1;
    static constexpr int kTagVideo = 2;
    static constexpr int kOpenEndFrame = 28;
    static constexpr int kCloseStartFrame = 74;
    static constexpr int kGiftLevelAbove = 100;
    static constexpr const char* kGiftPicturePrefix = "care/better/booster_item_10";
    static constexpr const char* kLivesRefillName = "LayerLivesRefill";
    static constexpr const char* kGiftLayerName = "LayerPlayLevelV";

    // --- what the board takes at level start -----------------------------------------------------
    // Entry i is set when the booster of item 3 + i is chosen for the next level (3 lightning,
    // 4 super swap, 5 three extra shots, 6 start bombs).
    static inline bool isSelect[4] = {false, false, false, false};
    // The booster item (3..6) won with the video gift; -1 for none.
    static inline int videoFinalBooster = -1;

    // How a selection was made, so that giving it back undoes exactly that.
    enum class Source { None, Stock, Bought, Unlimited };
    static inline std::array<Source, 4> selectedFrom = {Source::None, Source::None, Source::None,
                                                        Source::None};
    // Gives back selection i (one to the stock, or the coins paid) and clears it.
    static void giveBack(int slot);
    // giveBack for every selection still waiting for a level.
    static void giveBackAll();

    static LayerPlayLevel* create();
    bool init() override;
    ~LayerPlayLevel() override;

    // Set by the opener: true when opened inside the level scene (the lost screen's retry).
    void setOpenedInLevelScene(bool inLevel) { openedInLevelScene_ = inLevel; }
    bool isOpenedInLevelScene() const { return openedInLevelScene_; }
    // The home scene's tutorial overlay (none in a level); it shows the one-time booster hint. The
    // overlay forgets the popup when the popup goes, and the popup the overlay when the overlay goes.
    void setGuide(LayerGuide* guide) { guide_ = guide; }
    LayerGuide* getGuide() const { return guide_; }

    // Redraws the slots, the unlimited banner and the gift picture; runs every second.
    void refresh();
    // Replaces the running scene with a new level scene through a 0.6 s fade (once).
    void startLevel();

    ItemPreLevelBooster* getSlot(int i) const { return i >= 0 && i < 4 ? slots_[i] : nullptr; }
    // Whether the slots and buttons still act (not once the popup closes, starts the level or draws
    // the video gift).
    bool acceptsInput() const { return !isClosing() && !starting_ && !drawingGift_; }

  protected:
    void onButton(int tag) override;

  private:
    bool hasLife() const;
    void openLivesRefill();
    void onVideoWatched();
    void showBoosterHints();
    void setGiftPicture(eng::Node* picture, int index) const;

    std::array<ItemPreLevelBooster*, 4> slots_{};  // children of the slot nodes
    eng::Node* playButton_ = nullptr;
    eng::Node* videoBox_ = nullptr;
    eng::Node* boxPicture_ = nullptr;
    eng::Node* giftPicture_ = nullptr;
    eng::Node* unlimitedBanner_ = nullptr;
    LayerGuide* guide_ = nullptr;  // not owned: the home scene's overlay
    int level_ = 1;
    int giftIndex_ = 0;
    bool openedInLevelScene_ = false;
    bool starting_ = false;
    bool drawingGift_ = false;

  protected:
    LayerPlayLevel() = default;
    friend class eng::Factory;
};

}  // namespace qb
