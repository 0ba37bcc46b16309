#pragma once

namespace eng {
class Node;
}

namespace qb {

// The pictures of the magic pair cards.
namespace magic_pair_art {

inline constexpr int kCardWidth = 132;
inline constexpr int kCardHeight = 172;

// The back every card shows face down.
eng::Node* cardBack();
// A face: a light card holding picture `kind` (0..14), each kind a different picture.
eng::Node* cardFace(int kind);
// The ticket of an event: the magic pair's pink one with a star (kind 0), the mini cup's gold one
// with a cup (kind 1).
eng::Node* ticket(int kind);

}  // namespace magic_pair_art

}  // namespace qb
