#pragma once

#include <cstddef>
#include <vector>

namespace eng {
class Node;
class Sprite;
}  // namespace eng

namespace qb {

// Sprites of one z that blasts borrow for a look and give back hidden when it ends: the next free one
// after the last one taken, a new one only when all of them are busy. A free count spares the search
// when none is free (a band over a full board borrows more flashes than the pool holds).
class IdleSpritePool {
  public:
    void fill(eng::Node* parent, int z, const char* frame, std::size_t count, std::size_t reserve);
    // The slot of a sprite that is busy from now until it is given back.
    std::size_t take(const char* frame);
    void giveBack(std::size_t slot);
    eng::Sprite* sprite(std::size_t slot) const { return sprites_[slot]; }
    int z() const { return z_; }

  private:
    // A new hidden sprite at the end of the pool; its slot.
    std::size_t add(const char* frame, bool busy);

    eng::Node* parent_ = nullptr;
    std::vector<eng::Sprite*> sprites_;  // children of the parent, kept by it
    std::vector<unsigned char> busy_;
    std::size_t free_ = 0;
    std::size_t next_ = 0;
    int z_ = 0;
};

}  // namespace qb
