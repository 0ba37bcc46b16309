/*
 * Keeps the villa's star count under one stored key, with default 0.
 */
#include "home/game_villa_layer.h"

#include "core/user_store.h"

namespace qb {

int GameVillaLayer::getStarNum() { return getStoredInt("top_star_num", 0); }

void GameVillaLayer::setStarNum(int n) { setStoredInt("top_star_num", n); }

}  // namespace qb
