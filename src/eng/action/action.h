#pragma once

#include "eng/base/ref.h"

namespace eng {

class Node;

// Something that changes a node over time. Interval actions map elapsed time to a
// progress 0..1 and call update(progress); instant ones act once.
// Time is kept in double: an action is done on the step that reaches its duration within 1e-6 s.
class Action : public Ref {
  public:
    static constexpr int INVALID_TAG = -1;
    static constexpr double kTimeEpsilon = 1e-6;

    virtual Action* clone() const = 0;
    // nullptr where a reverse means nothing.
    virtual Action* reverse() const { return nullptr; }

    virtual void startWithTarget(Node* target);
    virtual void stop();
    virtual bool isDone() const { return true; }
    // Advances by dt seconds.
    virtual void step(double dt) = 0;
    // progress in 0..1 (easings may overshoot).
    virtual void update(float progress) { (void)progress; }

    Node* getTarget() const { return target_; }
    Node* getOriginalTarget() const { return originalTarget_; }
    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

  protected:
    Action() = default;
    Node* target_ = nullptr;
    Node* originalTarget_ = nullptr;
    int tag_ = INVALID_TAG;
    // Bumped by every start and stop: a composite compares it after running a part, to notice
    // that a callback stopped (or restarted) it meanwhile.
    unsigned runCount_ = 0;
};

// An action with a duration.
class FiniteTimeAction : public Action {
  public:
    double getDuration() const { return duration_; }
    FiniteTimeAction* clone() const override = 0;
    FiniteTimeAction* reverse() const override { return nullptr; }
    // Once done: how much of the last step lay beyond the end (slightly negative when the end was
    // reached within the tolerance). Sequences and repeats hand it to what comes next, so time
    // is neither lost nor gained between the parts.
    virtual double getOvershoot() const { return 0; }

  protected:
    double duration_ = 0;
};

// Runs over getDuration() seconds; zero or negative durations finish on the next step.
class ActionInterval : public FiniteTimeAction {
  public:
    bool initWithDuration(double d);
    void startWithTarget(Node* target) override;
    bool isDone() const override;
    void step(double dt) override;
    double getOvershoot() const override;
    ActionInterval* clone() const override = 0;
    ActionInterval* reverse() const override { return nullptr; }

  protected:
    // Progress 0..1 for the time elapsed so far (1 once within the tolerance of the end).
    float progress() const;
    double elapsed_ = 0;
    bool firstTick_ = true;
};

// Acts once, on its first step.
class ActionInstant : public FiniteTimeAction {
  public:
    void startWithTarget(Node* target) override;
    bool isDone() const override { return done_; }
    void step(double dt) override;
    double getOvershoot() const override { return lastDt_; }
    ActionInstant* clone() const override = 0;
    ActionInstant* reverse() const override { return nullptr; }

  protected:
    bool done_ = false;
    double lastDt_ = 0;  // an instant takes no time: all of its step passes on
};

}  // namespace eng
