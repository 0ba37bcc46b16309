#pragma once

#include <vector>

#include "eng/action/action.h"

namespace eng {

class Node;

// Steps every running action once per frame, in the order they were started per target.
// A running action retains its target while it steps; removing actions (or their targets)
// from inside an action's callback is safe.
class ActionManager : public Ref {
public:
    ActionManager();
    ~ActionManager() override;

    void addAction(Action* action, Node* target, bool paused);
    void removeAllActions();
    void removeAllActionsFromTarget(Node* target);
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
