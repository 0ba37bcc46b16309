#pragma once

#include <array>
#include <optional>
#include <vector>

#include "eng/base/geometry.h"
#include "eng/scene/scene.h"

namespace eng {
class Label;
class PhysicsBody;
class PhysicsContact;
class PhysicsWorld;
class SkeletonAnimation;
class Sprite;
namespace ui {
class Button;
}
}  // namespace eng

namespace qb {

// The jackpot mini-game: a ball dropped through a board of pegs and moving obstacles, on the
// scene's physics world, ends in one of nine slots whose prize is credited the moment the slot is
// decided. `LayerJackpot` is both its model (statics over the store) and the scene's only layer.
//
// Store: double "jackpot_endTime"; int "dropFreeCount" (free balls), "jackpot_ticket" (meter, read
// capped at 5), "JackpotGoodTime" (last free gift, game seconds), "goodPercentIndex" (gifts taken in
// the cycle of 4), "guestIndex" (avatar 0..29), "last_jack_showtime", "jackpot_drop_paid" (what paid
// the drop whose ball is still falling: 0 none, 1 a free ball, 2 coins).
class LayerJackpot : public eng::Layer {
  public:
    static constexpr int kWindowSeconds = 172800;
    static constexpr int kMaxTickets = 5;
    static constexpr int kDropPrice = 3500;
    static constexpr int kSlots = 9;
    static constexpr int kMiddleSlot = 4;
    static constexpr int kExtraBallPrize = 9;
    static constexpr int kPegs = 42;
    static constexpr int kFreeGiftSeconds = 10800;
    static constexpr int kAutoShowGap = 780;
    static constexpr std::array<int, 4> kGiftSteps = {50, 50, 45, 54};
    static constexpr int kGiftBarDivisor = 198;
    static constexpr const char* kName = "LayerJackpot";

    // --- balls, tickets, window ------------------------------------------------------------------
    // Adds n to the free balls, never below 0.
    static void addBalls(int n);
    static int getBalls();
    // Seconds until "jackpot_endTime"; -1 unless 0 < left <= 172,800.
    static int getTimeLeft();
    // The meter, read capped at 5.
    static int getTickets();
    // Adds n to the meter (getTickets() + n).
    static void addTickets(int n);
    // A full meter (5 or more stored) becomes one free ball; the meter keeps what lay above 5.
    // Whether a ball was made.
    static bool convertTickets();
    // Time left, at least 2 free balls, and no opening within the last 780 s.
    static bool canAutoShow();
    static void markShown();
    // The avatar number, drawn once (lrand48() mod 30) and kept.
    static int guestIndex();

    // --- free gift -------------------------------------------------------------------------------
    // Whether the free gift can be taken now (never taken, or 10,800 s since the last).
    static bool freeGiftReady();
    // The bar's percent for `taken` gifts of the cycle: the sum of the first `taken` steps / 198.
    static float giftPercent(int taken);
    // Takes the gift when ready: stores the time and the cycle's index, and on the fourth gift of a
    // cycle gives one free ball. Returns the bar's percent to show, or nullopt when not ready.
    static std::optional<float> takeFreeGift();

    // --- prizes ----------------------------------------------------------------------------------
    enum class PrizeKind { Item, Coins, UnlimitedLives, Ball };
    struct Prize {
        PrizeKind kind = PrizeKind::Item;
        int item = -1;    // PrizeKind::Item
        int amount = 0;   // coins, seconds or balls; items: the count
        int picture = 0;  // the prize picture index 0..16
    };
    // The prize of slot 0..8 or 9 (extra ball); `boosterDraw` (lrand48() mod 4) picks the booster of
    // slots 3 and 5.
    static Prize prizeOf(int index, long boosterDraw);
    // Credits a prize.
    static void grantPrize(const Prize& prize);
    // The game item whose icon pictures a prize, and the amount its label shows (lives in minutes).
    struct PrizeIcon {
        int item = -1;
        int amount = 0;
    };
    static PrizeIcon prizeIcon(const Prize& prize);
    // The prize's item icon; its amount label is shown only when `withAmount`.
    static eng::Node* createPrizeIcon(const Prize& prize, bool withAmount);

    // --- board rules -----------------------------------------------------------------------------
    // The slot rectangles (world, normal screens; 80 higher on tall ones).
    static const std::array<eng::Rect, kSlots>& slotRects();
    // The slot whose rectangle holds `world`, the middle one excepted (reached through the catcher).
    static std::optional<int> slotAt(eng::Vec2 world, bool tallScreen);
    // Whether a ball at `board` (board space) enters the catcher's path.
    static bool entersCatcher(eng::Vec2 board, bool caught);
    // Seconds the caught ball takes down to the catcher: 0.64 when the catcher will meet it.
    static float catchSeconds(float catcherX, float previousX);

    // What a drop request does with the player's balls and coins.
    enum class DropPay { FreeBall, Coins, CannotPay };
    static DropPay dropPayment();
    // Pays the drop (a free ball or 3,500 coins) and notes what paid it until its slot pays; false
    // when neither is there (nothing changes).
    static bool payDrop();
    // The prize of the falling ball's slot is credited: the drop is no longer owed.
    static void settleDrop();
    // A drop paid in an earlier run whose ball never reached a slot (the app was closed while it
    // fell) is given back as it was paid. Runs on every home entry.
    static void refundUnfinishedDrop();

    // --- the scene -------------------------------------------------------------------------------
    // A scene with physics (gravity (0, -500)) holding one jackpot layer.
    // The layer counts every opening as a show.
    static eng::Scene* createScene();
    // Replaces the running scene by the jackpot's through a 0.6 s fade.
    static void openScene();
    static LayerJackpot* create();
    bool init() override;
    ~LayerJackpot() override;
    void update(float dt) override;

    // Back to the ready state: the ball waits at the top, buttons enabled.
    void resetBall();
    // The drop button's release.
    void onDrop();
    // The contact handler.
    bool onContactBegin(eng::PhysicsContact& contact);
    // Gives the prize of `index` and shows the result.
    void showPrize(int index);
    // The result panel's close button.
    void onCloseResult();
    void onClose();
    void onFreeGift();
    void onVideo();
    // The rules popup over the board.
    void showHelp();

    // For tests and the bench.
    bool isBusy() const { return busy_; }
    bool isLanded() const { return landed_; }
    bool isCaught() const { return caught_; }
    int lastPrize() const { return lastPrize_; }
    eng::Node* board() const { return board_; }
    eng::Node* ball() const { return ball_; }
    eng::Node* catcher() const { return catcher_; }
    eng::PhysicsBody* ballBody() const;
    eng::Node* resultPanel() const { return result_; }
    eng::ui::Button* dropButton() const { return dropButton_; }
    eng::ui::Button* closeButton() const { return closeButton_; }
    eng::ui::Button* giftButton() const { return giftButton_; }
    eng::Label* ballsText() const { return ballsText_; }
    eng::Label* priceText() const { return priceText_; }
    eng::Node* glow(int peg) const { return glows_[peg - 1]; }
    // World position of the ball's centre.
    eng::Vec2 ballWorld() const;

  protected:
    friend class eng::Factory;
    LayerJackpot() = default;

  private:
    void buildBoard();
    void buildPegs();
    void buildObstacles();
    void buildSlots();
    void buildCatcher();
    void buildButtons();
    void buildResult();
    void buildSkeletons();
    // The video button and its camera follow whether a video is ready.
    void refreshVideo();
    // The bursts and ribbons that play with a shown prize.
    void playResultEffects();
    // A particle burst (scale 2, removed when finished) at `at` of `parent`.
    static void addBurst(eng::Node* parent, const char* plist, eng::Vec2 at, int z);
    void release();
    void settleWedgedBall();
    void refreshCounter();
    void refreshGift();
    void refreshCoins();
    void enableButtons(bool enable);
    void ballToCatcher(float seconds);
    // Shows a prize already credited.
    void presentPrize(int index, const Prize& prize);

    eng::Node* board_ = nullptr;
    eng::Node* ball_ = nullptr;
    eng::Node* catcher_ = nullptr;
    std::array<eng::Node*, kPegs> glows_{};
    eng::Node* result_ = nullptr;
    std::vector<eng::Node*> prizePictures_;
    eng::ui::Button* dropButton_ = nullptr;
    eng::ui::Button* closeButton_ = nullptr;
    eng::ui::Button* giftButton_ = nullptr;
    eng::ui::Button* videoButton_ = nullptr;
    eng::ui::Button* resultButton_ = nullptr;
    eng::Node* giftBar_ = nullptr;
    eng::SkeletonAnimation* videoSkeleton_ = nullptr;
    eng::Label* ballsText_ = nullptr;
    eng::Label* priceText_ = nullptr;
    eng::Label* coinsText_ = nullptr;
    bool busy_ = false;
    bool landed_ = false;
    bool caught_ = false;
    int drops_ = 0;  // counts releases, so a late check knows its own drop
    int lastPrize_ = -1;
    float previousCatcherX_ = 0;
    float purchaseTimer_ = 0;
};

}  // namespace qb
