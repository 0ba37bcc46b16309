#include "merge/scene_merge.h"

#include "core/current_level.h"
#include "core/game_clock.h"
#include "core/user_store.h"
#include "eng/io/key_value_store.h"
#include "home/stand_in_panel.h"

namespace qb {

namespace {

constexpr const char* kKeyEnd = "merge_endtime";

void startWindow(int now) {
    // The merge board's own state is wiped here too once it exists; nothing else is stored yet.
    eng::KeyValueStore::getInstance()->setDoubleForKey(kKeyEnd, now + SceneMerge::kWindowSeconds);
}

}  // namespace

int SceneMerge::getTimeLeft() {
    if (currentLevel() < kMinLevel) return -1;
    const int end = static_cast<int>(eng::KeyValueStore::getInstance()->getDoubleForKey(kKeyEnd, 0.0));
    const int now = getGameSeconds();
    if (end == 0 || now - end >= kPauseSeconds) {
        startWindow(now);
        return kWindowSeconds;
    }
    if (now >= end) return -1;  // paused
    if (end - now <= kWindowSeconds) return end - now;
    // The end lies more than a window ahead (the clock went back): start again.
    startWindow(now);
    return kWindowSeconds;
}

SceneMerge* SceneMerge::create() { return eng::createAndInit<SceneMerge>(); }

bool SceneMerge::init() {
    if (!eng::Layer::init()) return false;
    if (getStoredInt("merge_guide", 0) == 1) setStoredInt("merge_guide", 2);
    buildClosablePanel(this, [this] { close(); });
    return true;
}

void SceneMerge::close() { removeFromParent(); }

}  // namespace qb
