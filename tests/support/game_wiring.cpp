// Linked as an object into the test programs that play the game, so that each of their harnesses wires
// the game as the app does and a test may start GameApp or open any screen.
#include "app/composition.h"
#include "harness.h"

namespace {
const bool kWired = (qbtest::Harness::setGameWiring(&qb::registerGameModules), true);
}  // namespace
