#pragma once

#include "eng/scene/node.h"

namespace qb {

// The sale offer's icon in the right-hand column: the offer's picture and its countdown; a tap
// opens the offer.
class SalesIcon : public eng::Node {
  public:
    static constexpr const char* kName = "SalesIcon";
    static constexpr int kLayoutEntry = 1113;
    static constexpr int kEntryButton = 35;
    static constexpr int kEntryCountdown = 37;
    static constexpr int kEntryPicture = 1115;  // pictures 0..3 are entries 1115..1118

    // The picture each sales type shows.
    static int pictureOf(int type);

    static SalesIcon* create();
    // Starts an offer when one is due, then binds the icon to `node` and adds it to `home`.
    void setRootBoard(eng::Node* node, eng::Node* home);
    void refresh();

  protected:
    SalesIcon() = default;
    friend class eng::Factory;

  private:
    eng::Node* node_ = nullptr;
    eng::Node* layout_ = nullptr;
    eng::Node* button_ = nullptr;
};

}  // namespace qb
