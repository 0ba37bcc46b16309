#pragma once

#include <array>

#include "eng/base/geometry.h"
#include "eng/scene/scene.h"

namespace qb {

// The beach resort the build stages raise, drawn part by part: every item of a stage is one piece of
// the building (a wall block, a roof tile, a band of the lighthouse). A page shows the stages below
// it finished, and its own pieces solid where handed in and as faint outlines where still missing.
class NodeMergeBuilding : public eng::Node {
  public:
    // Total size of the building, its base centred on the node's origin.
    static constexpr float kWidth = 400, kHeight = 780;

    // Where piece `position` of `stage` stands: centre and size, relative to the base centre.
    static eng::Rect pieceRect(int stage, int position);
    // Height of the building once `stage` is finished.
    static float heightUpTo(int stage);

    // The building up to `page`, with `handedIn` the flags of that page.
    static NodeMergeBuilding* create(int page, const std::array<bool, 29>& handedIn);
    bool init() override;
    // The piece of the page at `position` (named by its item's type and level, tagged with the
    // position), or nullptr.
    eng::Node* piece(int position) const;
    // Shows piece `position` as handed in.
    void setHandedIn(int position, bool animate);

  protected:
    friend class eng::Factory;
    NodeMergeBuilding() = default;

  private:
    eng::Node* makePiece(int stage, int position, bool built);

    int page_ = 0;
    std::array<bool, 29> handedIn_{};
    eng::Node* pieces_[29] = {};
};

}  // namespace qb
