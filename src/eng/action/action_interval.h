#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <span>
#include <vector>

#include "eng/action/action.h"
#include "eng/base/color.h"
#include "eng/base/geometry.h"
#include "eng/base/recycled.h"
#include "eng/base/ref.h"
#include "eng/scene/node.h"

namespace eng {

// --- composition --------------------------------------------------------------

// A sequence or spawn of these parts, passed on the stack: one made every turn costs no list of its
// own to pass them.
template <class Composite, typename... Actions>
Composite* composeFromParts(Actions... actions) {
    const std::array<FiniteTimeAction*, sizeof...(Actions)> parts{static_cast<FiniteTimeAction*>(actions)...};
    return Composite::createWithVector(parts);
}

// Runs its actions one after another. Time left over when one ends goes to the next, so several
// short parts (and every instant between them) can complete within one step, in order.
class Sequence : public ActionInterval, public Recycled<Sequence> {
  public:
    // Null entries are skipped, so a trailing nullptr is harmless.
    template <typename... Actions>
    static Sequence* create(Actions... actions) {
        return composeFromParts<Sequence>(actions...);
    }
    static Sequence* createWithVector(std::span<FiniteTimeAction* const> actions);
    bool initWithVector(std::span<FiniteTimeAction* const> actions);
    ~Sequence() override;

    Sequence* clone() const override;
    Sequence* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    bool isDone() const override;
    void step(double dt) override;
    double getOvershoot() const override;
    // Progress-driven (under an easing): brings the parts up to that point of the whole.
    void update(float progress) override;

  protected:
    friend class Factory;
    // Their lists of parts come from the spare ones of finished sequences and spawns.
    Sequence();

  private:
    void startCurrent();
    void finishCurrent();
    std::vector<RefPtr<FiniteTimeAction>> actions_;
    size_t index_ = 0;
    bool currentStarted_ = false;
    double leftover_ = 0;
    double currentBegin_ = 0;  // where the current part starts within the whole
};

// Runs its actions together; done when the longest is.
class Spawn : public ActionInterval, public Recycled<Spawn> {
  public:
    template <typename... Actions>
    static Spawn* create(Actions... actions) {
        return composeFromParts<Spawn>(actions...);
    }
    static Spawn* createWithVector(std::span<FiniteTimeAction* const> actions);
    bool initWithVector(std::span<FiniteTimeAction* const> actions);
    ~Spawn() override;

    Spawn* clone() const override;
    Spawn* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    bool isDone() const override;
    void step(double dt) override;
    void update(float progress) override;

  protected:
    friend class Factory;
    Spawn();

  private:
    std::vector<RefPtr<FiniteTimeAction>> actions_;
    std::vector<bool> finished_;
};

// Runs an action `times` times in a row (each run starts from the target's state at that moment).
class Repeat : public ActionInterval {
  public:
    static Repeat* create(FiniteTimeAction* action, unsigned times);
    bool init(FiniteTimeAction* action, unsigned times);

    Repeat* clone() const override;
    Repeat* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    bool isDone() const override;
    void step(double dt) override;
    double getOvershoot() const override;
    void update(float progress) override;

  protected:
    friend class Factory;
    Repeat() = default;

  private:
    // Stops the pass that just ended and starts the next; false when a callback stopped us.
    bool finishPass();
    RefPtr<FiniteTimeAction> inner_;
    unsigned times_ = 0;
    unsigned completed_ = 0;
    bool innerRunning_ = false;
    double leftover_ = 0;
};

// Runs an action again and again until stopped.
class RepeatForever : public Action {
  public:
    static RepeatForever* create(FiniteTimeAction* action);
    bool init(FiniteTimeAction* action);

    RepeatForever* clone() const override;
    RepeatForever* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    bool isDone() const override { return false; }
    void step(double dt) override;

  protected:
    friend class Factory;
    RepeatForever() = default;

  private:
    RefPtr<FiniteTimeAction> inner_;
};

// Runs an action with its time scaled (2 = twice as fast).
class Speed : public Action {
  public:
    static Speed* create(Action* action, float speed);
    bool init(Action* action, float speed);

    Speed* clone() const override;
    Speed* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    bool isDone() const override;
    void step(double dt) override;

  protected:
    friend class Factory;
    Speed() = default;

  private:
    RefPtr<Action> inner_;
    float speed_ = 1;
};

// Waits.
class DelayTime : public ActionInterval, public Recycled<DelayTime> {
  public:
    static DelayTime* create(double duration);
    DelayTime* clone() const override;
    DelayTime* reverse() const override;

  protected:
    friend class Factory;
    DelayTime() = default;
};

// A delay, then one call with the target: what a sequence of a delay and a call does, as one
// action. Turns start many such one-off timers (one per pop, per burst), so they come recycled.
class CallLater final : public ActionInterval, public Recycled<CallLater> {
  public:
    static CallLater* create(double delay, std::function<void(Node*)> callback);
    CallLater* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

  private:
    friend class Factory;
    CallLater() = default;
    std::function<void(Node*)> callback_;
    bool called_ = false;
};

// Runs an action on another node (kept alive meanwhile) as part of this node's sequence.
class TargetedAction : public ActionInterval {
  public:
    static TargetedAction* create(Node* target, FiniteTimeAction* action);
    bool init(Node* target, FiniteTimeAction* action);

    TargetedAction* clone() const override;
    TargetedAction* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    bool isDone() const override;
    void step(double dt) override;
    double getOvershoot() const override;
    void update(float progress) override;

  protected:
    friend class Factory;
    TargetedAction() = default;

  private:
    RefPtr<Node> forced_;
    RefPtr<FiniteTimeAction> inner_;
};

// --- movement -----------------------------------------------------------------

// "By" movements add to what the node does otherwise (two at once sum up); "To" movements end
// exactly at their destination.
class MoveBy : public ActionInterval, public Recycled<MoveBy> {
  public:
    static MoveBy* create(double duration, const Vec2& delta);
    bool init(double duration, const Vec2& delta);
    MoveBy* clone() const override;
    MoveBy* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

  protected:
    friend class Factory;
    MoveBy() = default;

    Vec2 delta_, start_, previous_;
};

class MoveTo : public ActionInterval, public Recycled<MoveTo> {
  public:
    static MoveTo* create(double duration, const Vec2& position);
    bool init(double duration, const Vec2& position);
    MoveTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

  protected:
    friend class Factory;
    MoveTo() = default;

  private:
    Vec2 end_, start_;
};

class ScaleTo : public ActionInterval, public Recycled<ScaleTo> {
  public:
    static ScaleTo* create(double duration, float scale);
    static ScaleTo* create(double duration, float scaleX, float scaleY);
    bool init(double duration, float scaleX, float scaleY);
    ScaleTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

  protected:
    friend class Factory;
    ScaleTo() = default;

    float endX_ = 1, endY_ = 1, startX_ = 1, startY_ = 1;
};

// Multiplies the scale the node has when it starts.
class ScaleBy : public ScaleTo {
  public:
    static ScaleBy* create(double duration, float factor);
    static ScaleBy* create(double duration, float factorX, float factorY);
    ScaleBy* clone() const override;
    ScaleBy* reverse() const override;
    void startWithTarget(Node* target) override;

  protected:
    friend class Factory;
    ScaleBy() = default;

  private:
    float factorX_ = 1, factorY_ = 1;
};

// Turns the short way round to an angle (degrees, clockwise).
class RotateTo : public ActionInterval {
  public:
    static RotateTo* create(double duration, float angle);
    static RotateTo* create(double duration, float angleX, float angleY);
    bool init(double duration, float angleX, float angleY);
    RotateTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

  protected:
    friend class Factory;
    RotateTo() = default;

  private:
    float dstX_ = 0, dstY_ = 0, startX_ = 0, startY_ = 0, endX_ = 0, endY_ = 0;
};

class RotateBy : public ActionInterval {
  public:
    static RotateBy* create(double duration, float angle);
    static RotateBy* create(double duration, float angleX, float angleY);
    bool init(double duration, float angleX, float angleY);
    RotateBy* clone() const override;
    RotateBy* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

  protected:
    friend class Factory;
    RotateBy() = default;

  private:
    float deltaX_ = 0, deltaY_ = 0, startX_ = 0, startY_ = 0;
};

struct BezierConfig {
    Vec2 controlPoint_1;
    Vec2 controlPoint_2;
    Vec2 endPosition;
};

// A cubic Bezier path from the start through two control points to the end, relative to the start.
class BezierBy : public ActionInterval {
  public:
    static BezierBy* create(double duration, const BezierConfig& config);
    bool init(double duration, const BezierConfig& config);
    BezierBy* clone() const override;
    BezierBy* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

  protected:
    friend class Factory;
    BezierBy() = default;

    BezierConfig config_;
    Vec2 start_, previous_;
};

// The same path in absolute coordinates.
class BezierTo : public ActionInterval {
  public:
    static BezierTo* create(double duration, const BezierConfig& config);
    bool init(double duration, const BezierConfig& config);
    BezierTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

  protected:
    friend class Factory;
    BezierTo() = default;

  private:
    BezierConfig config_;
    Vec2 start_;
};

// Parabolic hops: `jumps` of `height` while moving by `delta`.
class JumpBy : public ActionInterval {
  public:
    static JumpBy* create(double duration, const Vec2& delta, float height, int jumps);
    bool init(double duration, const Vec2& delta, float height, int jumps);
    JumpBy* clone() const override;
    JumpBy* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

  protected:
    friend class Factory;
    JumpBy() = default;

    Vec2 delta_, start_, previous_;
    float height_ = 0;
    int jumps_ = 1;
};

class JumpTo : public ActionInterval {
  public:
    static JumpTo* create(double duration, const Vec2& position, float height, int jumps);
    bool init(double duration, const Vec2& position, float height, int jumps);
    JumpTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

  protected:
    friend class Factory;
    JumpTo() = default;

  private:
    Vec2 end_, start_;
    float height_ = 0;
    int jumps_ = 1;
};

// --- appearance ---------------------------------------------------------------

class FadeTo : public ActionInterval {
  public:
    static FadeTo* create(double duration, uint8_t opacity);
    bool init(double duration, uint8_t opacity);
    FadeTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

  protected:
    friend class Factory;
    FadeTo() = default;

    uint8_t to_ = 255, from_ = 255;
};

class FadeIn : public FadeTo {
  public:
    static FadeIn* create(double duration);
    FadeIn* clone() const override;
    FadeTo* reverse() const override;

  protected:
    friend class Factory;
    FadeIn() = default;
};

class FadeOut : public FadeTo {
  public:
    static FadeOut* create(double duration);
    FadeOut* clone() const override;
    FadeTo* reverse() const override;

  protected:
    friend class Factory;
    FadeOut() = default;
};

class TintTo : public ActionInterval {
  public:
    static TintTo* create(double duration, uint8_t r, uint8_t g, uint8_t b);
    static TintTo* create(double duration, const Color3B& color);
    bool init(double duration, const Color3B& color);
    TintTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

  protected:
    friend class Factory;
    TintTo() = default;

  private:
    Color3B to_, from_;
};

// Adds signed amounts to each channel (the result is kept within 0..255).
class TintBy : public ActionInterval {
  public:
    static TintBy* create(double duration, int16_t dr, int16_t dg, int16_t db);
    bool init(double duration, int16_t dr, int16_t dg, int16_t db);
    TintBy* clone() const override;
    TintBy* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

  protected:
    friend class Factory;
    TintBy() = default;

  private:
    int16_t dr_ = 0, dg_ = 0, db_ = 0;
    Color3B from_;
};

// Turns visibility off and on `times` times; the node's own visibility returns when it ends.
class Blink : public ActionInterval {
  public:
    static Blink* create(double duration, int times);
    bool init(double duration, int times);
    Blink* clone() const override;
    Blink* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

  protected:
    friend class Factory;
    Blink() = default;

  private:
    int times_ = 1;
    bool originalVisible_ = true;
};

// Fills a PercentTarget (a loading bar) from its current percent, or from a given one.
class ProgressTo : public ActionInterval {
  public:
    static ProgressTo* create(double duration, float percent);
    bool init(double duration, float percent);
    ProgressTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

  protected:
    friend class Factory;
    ProgressTo() = default;

  private:
    float to_ = 100, from_ = 0;
};

class ProgressFromTo : public ActionInterval {
  public:
    static ProgressFromTo* create(double duration, float fromPercent, float toPercent);
    bool init(double duration, float fromPercent, float toPercent);
    ProgressFromTo* clone() const override;
    ProgressFromTo* reverse() const override;
    void update(float t) override;

  protected:
    friend class Factory;
    ProgressFromTo() = default;

  private:
    float from_ = 0, to_ = 100;
};

// Tweens a number and hands each step's value to a callback.
class ActionFloat : public ActionInterval {
  public:
    using Callback = std::function<void(float value)>;
    static ActionFloat* create(double duration, float from, float to, Callback callback);
    bool init(double duration, float from, float to, Callback callback);
    ActionFloat* clone() const override;
    ActionFloat* reverse() const override;
    void update(float t) override;

  protected:
    friend class Factory;
    ActionFloat() = default;

  private:
    float from_ = 0, to_ = 0;
    Callback callback_;
};

}  // namespace eng
