/*
 * Creates the instant actions and carries out their effects. Every create() fills a new object and
 * autoreleases it, and clone() goes back through create() with the stored settings. The effect
 * sits in update(), which ignores the progress it is given and does the whole job on each call.
 */
#include "eng/action/action_instant.h"

#include "eng/scene/node.h"

namespace eng {

namespace {

// Returns the pointer it was given, so that a create() with nothing to fill in stays a single
// expression.
template <typename T>
T* autoreleased(T* action) {
    action->autorelease();
    return action;
}

}  // namespace

Show* Show::create() { return autoreleased(new Show()); }
Show* Show::clone() const { return create(); }
ActionInstant* Show::reverse() const { return Hide::create(); }
void Show::update(float) {
    if (target_) target_->setVisible(true);
}

Hide* Hide::create() { return autoreleased(new Hide()); }
Hide* Hide::clone() const { return create(); }
ActionInstant* Hide::reverse() const { return Show::create(); }
void Hide::update(float) {
    if (target_) target_->setVisible(false);
}

ToggleVisibility* ToggleVisibility::create() { return autoreleased(new ToggleVisibility()); }
ToggleVisibility* ToggleVisibility::clone() const { return create(); }
// Toggling is its own opposite: visible, hidden, visible again.
ToggleVisibility* ToggleVisibility::reverse() const { return create(); }
void ToggleVisibility::update(float) {
    if (target_) target_->setVisible(!target_->isVisible());
}

RemoveSelf* RemoveSelf::create(bool cleanup) {
    auto* a = new RemoveSelf();
    a->cleanup_ = cleanup;
    return autoreleased(a);
}
RemoveSelf* RemoveSelf::clone() const { return create(cleanup_); }
void RemoveSelf::update(float) {
    // The manager keeps the node alive until this step ends, so removing it here is safe.
    if (target_) target_->removeFromParentAndCleanup(cleanup_);
}

Place* Place::create(const Vec2& position) {
    auto* a = new Place();
    a->position_ = position;
    return autoreleased(a);
}
Place* Place::clone() const { return create(position_); }
void Place::update(float) {
    if (target_) target_->setPosition(position_);
}

CallFunc* CallFunc::create(std::function<void()> callback) {
    auto* a = new CallFunc();
    // The callback came in by value, so moving it leaves the one held by a cloned action
    // untouched.
    a->callback_ = std::move(callback);
    return autoreleased(a);
}
CallFunc* CallFunc::clone() const { return create(callback_); }
CallFunc* CallFunc::reverse() const { return create(callback_); }
void CallFunc::update(float) {
    if (callback_) callback_();
}

CallFuncN* CallFuncN::create(std::function<void(Node*)> callback) {
    auto* a = new CallFuncN();
    a->callback_ = std::move(callback);
    return autoreleased(a);
}
CallFuncN* CallFuncN::clone() const { return create(callback_); }
CallFuncN* CallFuncN::reverse() const { return create(callback_); }
void CallFuncN::update(float) {
    // The target is passed on unchecked, unlike in the actions that change the node themselves.
    if (callback_) callback_(target_);
}

}  // namespace eng
