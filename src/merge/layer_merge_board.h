#pragma once

#include <functional>
#include <vector>

#include "eng/scene/scene.h"
#include "merge/merge_plate.h"

namespace qb {

class NodeMergeItem;
class ItemButtonStorage;
class ItemMergeInfoBoard;

// The merge board: 7 x 9 cells of NodeMergeItem on which the player drags items onto each other.
// Everything it holds is in "merge_plate" (and the bubbles in "merge_bubbles"), written after every
// change, so closing the screen needs no save.
class LayerMergeBoard : public eng::Layer {
  public:
    static constexpr const char* kKeyPlate = "merge_plate";
    static constexpr const char* kPlateChanged = "merge_plate_data_change";

    // The open board, or nullptr while the merge screen is closed.
    static LayerMergeBoard* instance;
    // Owned items (board items not in a bubble, then the storage), rebuilt at every load and save.
    static std::vector<MergeOwnedItem> itemDatas;

    static LayerMergeBoard* create();
    bool init() override;
    ~LayerMergeBoard() override;

    void setScene(eng::Node* scene) { scene_ = scene; }
    void setStorageButton(ItemButtonStorage* storage) { storage_ = storage; }
    void setInfoBoard(ItemMergeInfoBoard* info) { info_ = info; }

    // --- cells --------------------------------------------------------------------------------
    static eng::Vec2 getPos(int column, int row);
    static bool isValidCell(int column, int row) { return MergePlate::isValidCell(column, row); }
    NodeMergeItem* itemAt(int column, int row) const;
    MergePlate snapshot() const;
    bool addItem(int type, int level);
    bool hasFreeCells(int n) const;
    bool canPlaceItems(int n) const;
    void removeItemAt(int column, int row);
    bool removeItem(int type, int level);
    void dropChestItems(int n, int topLevel);
    NodeMergeItem* addBubbleItem(int type, int level);

    // --- store --------------------------------------------------------------------------------
    void savePlate();
    // True when a stored plate was read.
    bool loadPlate();
    static void reset();
    // Passes each stored item not in a live bubble to the build stages.
    static void collectNeededItems();
    // Redraws the build marks after the build stage's needs changed.
    void refreshBuildChecks();

    // --- selection and hints ------------------------------------------------------------------
    void refresh();
    void select(int column, int row);
    int selectedColumn() const { return selColumn_; }
    int selectedRow() const { return selRow_; }
    void showFirstMergeGuide();
    void pulseHint();
    const std::vector<NodeMergeItem*>& hintPairs() const { return hints_; }

    // --- from the items -----------------------------------------------------------------------
    void onItemTouched(NodeMergeItem* item);
    void onItemMoved(NodeMergeItem* item, eng::Vec2 worldPoint);
    void onItemDropped(NodeMergeItem* item, eng::Vec2 worldPoint);
    void onBubbleBurst(NodeMergeItem* item);
    // The info board's free button: the item leaves its bubble and is owned from now on.
    void freeBubbleItem(NodeMergeItem* item);

  protected:
    friend class eng::Factory;
    LayerMergeBoard() = default;

  private:
    void layOutFirstRun();
    void applyPlate(const MergePlate& plate);
    void swapItems(NodeMergeItem* a, NodeMergeItem* b);
    void merge(NodeMergeItem* a, NodeMergeItem* b);
    void tick();
    bool cellUnder(eng::Vec2 worldPoint, int& column, int& row) const;

    eng::Node* scene_ = nullptr;
    ItemButtonStorage* storage_ = nullptr;
    ItemMergeInfoBoard* info_ = nullptr;
    eng::Node* frame_ = nullptr;
    NodeMergeItem* grid_[MergePlate::kColumns][MergePlate::kRows] = {};
    int selColumn_ = -1, selRow_ = -1;
    float hintSeconds_ = 0;
    int hintPulses_ = 0;
    bool dragging_ = false;
    std::vector<NodeMergeItem*> hints_;
};

}  // namespace qb
