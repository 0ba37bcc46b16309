#pragma once

#include <string>
#include <vector>

#include "eng/scene/scene.h"
#include "merge/merge_bubble_records.h"
#include "merge/merge_plate.h"

namespace eng {
class Sprite;
class SpriteFrame;
}  // namespace eng

namespace qb {

class LayerMergeBoard;

// One cell of the merge board. The 63 nodes live as long as the board; moving an item is only ever a
// change of type and level between cells.
class NodeMergeItem : public eng::Node {
  public:
    static constexpr float kPictureScale = 0.59f;
    static constexpr float kTouchBox = 80;

    static NodeMergeItem* create(int type, int level, int column, int row, LayerMergeBoard* board);
    bool initItem(int type, int level, int column, int row, LayerMergeBoard* board);

    // --- content ------------------------------------------------------------------------------
    int getType() const { return type_; }
    int getLevel() const { return level_; }
    int getColumn() const { return column_; }
    int getRow() const { return row_; }
    bool isEmpty() const { return type_ == 0; }
    MergeCellItem content() const { return {type_, level_, inBubble_}; }
    void set(int type, int level);
    // Redraws the picture; an item whose bubble ran out bursts (the copy is lost).
    void refresh();
    // Empty cell, back on its centre.
    void clear();
    // Next level, or the next line at the top; false (unchanged) when no unlocked line goes higher.
    bool levelUp();
    void snapBack();
    void pulse();
    void showMergeHighlight();
    void hideMergeHighlight();
    bool isMergeHighlightShown() const;
    static std::string getFrameName(int type, int level) { return MergeItemTables::frameName(type, level); }
    // The drawn picture of (type, level), made on first use and kept in the frame cache.
    static eng::SpriteFrame* pictureFrame(int type, int level);

    // --- bonus bubbles ------------------------------------------------------------------------
    static const std::vector<std::pair<int, int>> mergeBubbleDatas;
    static std::vector<MergeBubbleRecord> bubblesEndTime;
    static bool isBubblePair(int type, int level);
    static int bubbleSecondsLeft(int column, int row);
    static void addBubbleRecord(int column, int row, int seconds);
    static void removeBubbleRecord(int column, int row);
    static void saveBubbles();
    static void loadBubbles();
    static void dropExpiredBubbles();
    bool isInBubble() const { return inBubble_; }
    void setBubble(bool on, bool save, int seconds);
    // Frees the item: the bubble fades and the item stays as an owned item.
    void popBubble();
    // The light behind some lines and the build mark on items the build stage wants.
    void updateDecorations();

  protected:
    friend class eng::Factory;
    NodeMergeItem() = default;

  private:
    void tick();
    void installTouch();

    int type_ = 0, level_ = 0;
    int column_ = 0, row_ = 0;
    eng::Sprite* picture_ = nullptr;
    LayerMergeBoard* board_ = nullptr;
    bool inBubble_ = false;
    eng::Node* bubbleNode_ = nullptr;
    eng::Node* highlight_ = nullptr;
    eng::Vec2 touchStart_;
    bool dragging_ = false;
};

}  // namespace qb
