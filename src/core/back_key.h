#pragma once

#include <functional>

namespace eng {
class Node;
}

namespace qb {

// The phone's back key reaches one screen: of the nodes given a handler here that are in the
// running scene and shown, the one drawn on top. A popup without a handler drawn over it takes the
// key and does nothing; other screens do not stop it, so a handler looks for what covers its screen
// and then does nothing; otherwise it closes or asks. A handler lasts while its node stays in the
// tree.
class BackKey {
  public:
    static void setHandler(eng::Node* owner, std::function<void()> onBack);
    // What a press of the key does; the custom event "key_back" calls it.
    static void press();
};

}  // namespace qb
