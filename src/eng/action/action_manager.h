#pragma once

#include <cstddef>
#include <vector>

#include "eng/action/action.h"

namespace eng {

class Node;

// Steps every running action once per frame: targets in the order they first got an action,
// each target's actions in the order they were started. A running action retains its target
// while it steps; removing actions (or their targets) from inside an action's callback is safe,
// and a removed action is not stepped again. An action started while the manager steps begins
// at that moment: it gets a zero step at once (its leading instants fire in the same frame) and
// its first timed step with the next frame.
class ActionManager : public Ref {
  public:
    ActionManager();
    ~ActionManager() override;

    void addAction(Action* action, Node* target, bool paused);
    void removeAllActions();
    // Removed actions are stopped (stop() runs, so a blink restores visibility).
    void removeAllActionsFromTarget(Node* target);
    // Drops a dying target's actions without stopping them (they must not touch it any more).
    void forgetTarget(Node* target);
    void removeAction(Action* action);
    void removeActionByTag(int tag, Node* target);
    void removeAllActionsByTag(int tag, Node* target);
    Action* getActionByTag(int tag, const Node* target) const;
    size_t getNumberOfRunningActionsInTarget(const Node* target) const;
    size_t getNumberOfRunningActions() const;

    void pauseTarget(Node* target);
    void resumeTarget(Node* target);

    void update(double dt);

  private:
    struct Impl;
    Impl* impl_;
};

}  // namespace eng
