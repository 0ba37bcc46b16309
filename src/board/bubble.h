#pragma once

#include <string>

#include "board/bubble_type.h"
#include "eng/scene/sprite.h"

namespace eng {
class Action;
class SkeletonAnimation;
}  // namespace eng

namespace qb {

// The sprite of one bubble: a grid cell's bubble, a shooter bubble or the bubble in flight. It carries
// its main kind, an overlay kind and the flags that the board's searches and specials use. Setting a
// kind never changes the picture; callers re-skin the bubble themselves. A bubble that holds a trapped
// mascot also runs the mascot's idle and pop state machines.
class Bubble : public eng::Sprite {
  public:
    // A bare bubble sprite without a picture.
    static Bubble* create();
    ~Bubble() override;
    // The bubble of a kind with its picture and, for a few kinds, its turn or looping animation.
    static Bubble* initWithType(BubbleType kind);

    // The picture of a main kind; empty for kinds that have none of their own.
    static std::string getStringByType(BubbleType kind);
    // "sin_proje_noisy<n>_<suit>.png" for the plain colours, else "sin_proje_noisy<n>.png".
    static std::string bubbleFrameName(BubbleType kind, int number);
    // The looping animation of the blasts from their first frame; nullptr for other kinds.
    static eng::Action* getIdleAnimationByType(BubbleType kind);

    BubbleType getType() const { return type_; }
    void setType(BubbleType kind);
    // Bubbles alive anywhere in the process whose kind is a gift bag, or a jewel. A clear looks at
    // its neighbours for these only while some exist: most boards have none.
    static int livingGiftBags() { return livingGiftBags_; }
    static int livingJewels() { return livingJewels_; }
    BubbleType getOverlayType() const { return overlayType_; }
    void setOverlayType(BubbleType kind) { overlayType_ = kind; }

    // --- properties, set and read by the board's searches and specials ---------------------------
    bool getFireball() const { return fireball_; }
    void setFireball(bool v) { fireball_ = v; }
    // Visited mark of the hanging search.
    bool getIsPass() const { return isPass_; }
    void setIsPass(bool v) { isPass_ = v; }
    bool getIsDiamond() const { return isDiamond_; }
    void setIsDiamond(bool v) { isDiamond_ = v; }
    // Which colour list a question-mark bubble cycles through.
    int getQuestionMarkId() const { return questionMarkId_; }
    void setQuestionMarkId(int v) { questionMarkId_ = v; }
    // (row, column) of the cell, set on the shooter bubble when it lands.
    eng::Vec2 getRowCol() const { return rowCol_; }
    void setRowCol(eng::Vec2 v) { rowCol_ = v; }
    // The kind a cannon fires.
    BubbleType getConnonType() const { return connonType_; }
    void setConnonType(BubbleType v) { connonType_ = v; }
    // A rescued mascot has landed.
    bool getIsFloor() const { return isFloor_; }
    void setIsFloor(bool v) { isFloor_ = v; }
    bool getIsChain() const { return isChain_; }
    void setIsChain(bool v) { isChain_ = v; }
    // A question-mark bubble, whose colour changes every turn.
    bool getQuestionMark() const { return questionMark_; }
    void setQuestionMark(bool v) { questionMark_ = v; }
    bool getIsSame() const { return isSame_; }
    void setIsSame(bool v) { isSame_ = v; }
    bool getIsMove() const { return isMove_; }
    void setIsMove(bool v) { isMove_ = v; }
    bool getGiftBag() const { return giftBag_; }
    void setGiftBag(bool v) { giftBag_ = v; }
    // The sign of the bubble's row (0 shifted, 1 unshifted), set when it is placed in a cell.
    bool getFlag() const { return flag_; }
    void setFlag(bool v) { flag_ = v; }

    // --- the trapped mascot ----------------------------------------------------------------------
    // Idle states of a seated mascot: landing, then sitting, looking and cheering at random.
    void runMascotIdleStates(eng::SkeletonAnimation* skeleton, int mascotKind);
    void runMascotCryIntro(eng::SkeletonAnimation* skeleton);
    void setMascotCrying();
    void stopMascotIdle();
    // Pop states of the three skeletons of a trapped mascot's bubble.
    void runMascotPopStates(eng::SkeletonAnimation* first, eng::SkeletonAnimation* second,
                            eng::SkeletonAnimation* third, BubbleType kind);

    // Pending states, for tests of the state machines.
    float getIdleStateDuration() const { return idleDuration_; }
    float getPopStateDuration() const { return popDuration_; }

  private:
    void applyKindLook(BubbleType kind);
    void onIdleTick(float dt);
    void chooseIdleState();
    void onPopTick(float dt);
    void choosePopState();
    void playOnPopSkeletons(const char* animation);
    static void countKind(BubbleType kind, int by);

    static inline int livingGiftBags_ = 0;
    static inline int livingJewels_ = 0;

    bool fireball_ = false;
    bool isPass_ = false;
    bool mascotHappy_ = false;
    bool mascotCrying_ = false;
    bool isDiamond_ = false;
    int questionMarkId_ = 0;
    bool cryPop_ = false;
    eng::Vec2 rowCol_;
    bool squeezePop_ = false;
    BubbleType connonType_ = 0;
    bool mascotIdle_ = false;
    BubbleType type_ = 0;
    bool isFloor_ = false;
    bool isChain_ = false;
    eng::RefPtr<eng::SkeletonAnimation> popSkeleton3_;
    bool questionMark_ = false;
    bool mascotSee_ = false;
    bool isSame_ = false;
    float popDuration_ = 0;
    eng::RefPtr<eng::SkeletonAnimation> idleSkeleton_;
    BubbleType popKind_ = 0;
    bool mascotSit_ = false;
    BubbleType overlayType_ = 0;
    eng::RefPtr<eng::SkeletonAnimation> popSkeleton2_;
    bool isMove_ = false;
    int mascotKind_ = 0;
    float idleDuration_ = 0;
    bool kickPop_ = false;
    bool giftBag_ = false;
    eng::RefPtr<eng::SkeletonAnimation> popSkeleton1_;
    bool setPop_ = false;
    float popElapsed_ = 0;
    bool flag_ = false;
    float idleElapsed_ = 0;

  protected:
    Bubble() = default;
    friend class eng::Factory;
};

}  // namespace qb
