#pragma once

#include <string>

namespace eng {
class Canvas;
class SpriteFrame;
}  // namespace eng

namespace qb {

// The merge screen's own button pictures, drawn once and kept in the frame cache.
enum class MergeIcon {
    StorageBox,  // a wooden crate with an open lid
    Store,       // a striped beach stall
    Album,       // a book with a star: the collection
    Lock,        // a padlock over an undiscovered item
    Coin,        // one gold coin
    SlotTile,    // the sunken tile of a storage slot or a collection cell
    Badge,       // the red count badge of a button
};

eng::SpriteFrame* mergeIconFrame(MergeIcon icon);

// A drawn picture of `size` pixels put into the frame cache under `name` (the frame made from it).
eng::SpriteFrame* cacheDrawnFrame(const std::string& name, const eng::Canvas& canvas, int width, int height);

}  // namespace qb
