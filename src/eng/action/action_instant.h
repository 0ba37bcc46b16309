/*
 * Declares actions that do their work at one moment: showing, hiding, removing or placing a node,
 * or calling back. They are made through create(), since the constructors are protected, and act
 * on the node they were started with. Show and Hide reverse into each other, while the toggle and
 * the callbacks reverse into a copy of themselves.
 */
#pragma once

#include <functional>

#include "eng/action/action.h"
#include "eng/base/geometry.h"
#include "eng/base/recycled.h"

namespace eng {

// A declaration is enough, as only pointers to nodes appear here.
class Node;

class Show : public ActionInstant, public Recycled<Show> {
  public:
    static Show* create();
    Show* clone() const override;
    // The base type is needed because the result is a Hide, which is not a Show.
    ActionInstant* reverse() const override;
    void update(float t) override;

  protected:
    Show() = default;
};

class Hide : public ActionInstant, public Recycled<Hide> {
  public:
    static Hide* create();
    Hide* clone() const override;
    ActionInstant* reverse() const override;
    void update(float t) override;

  protected:
    Hide() = default;
};

class ToggleVisibility : public ActionInstant {
  public:
    static ToggleVisibility* create();
    ToggleVisibility* clone() const override;
    ToggleVisibility* reverse() const override;
    void update(float t) override;

  protected:
    ToggleVisibility() = default;
};

// Takes the node out of its parent (with cleanup by default, which stops its actions and timers).
class RemoveSelf : public ActionInstant, public Recycled<RemoveSelf> {
  public:
    static RemoveSelf* create(bool cleanup = true);
    RemoveSelf* clone() const override;
    void update(float t) override;

  protected:
    RemoveSelf() = default;

  private:
    // Handed on by clone(), so a copy removes the node in the same way.
    bool cleanup_ = true;
};

class Place : public ActionInstant {
  public:
    static Place* create(const Vec2& position);
    Place* clone() const override;
    void update(float t) override;

  protected:
    Place() = default;

  private:
    // The destination only. The node's earlier position is not recorded, so there is nothing to go
    // back to.
    Vec2 position_;
};

class CallFunc : public ActionInstant, public Recycled<CallFunc> {
  public:
    static CallFunc* create(std::function<void()> callback);
    CallFunc* clone() const override;
    // Calls again: a reversed sequence keeps its callbacks.
    CallFunc* reverse() const override;
    void update(float t) override;

  protected:
    CallFunc() = default;

  private:
    // May be empty, in which case running the action does nothing.
    std::function<void()> callback_;
};

// A callback that receives the node running it.
class CallFuncN : public ActionInstant {
  public:
    static CallFuncN* create(std::function<void(Node*)> callback);
    CallFuncN* clone() const override;
    CallFuncN* reverse() const override;
    void update(float t) override;

  protected:
    CallFuncN() = default;

  private:
    std::function<void(Node*)> callback_;
};

}  // namespace eng
