#pragma once

namespace eng {
class Node;
}

namespace qb {

// The pictures of the treasure express, put together from the game's painted pieces.
namespace treasure_express_art {

inline constexpr float kSlotSide = 112;
inline constexpr float kBoxWidth = 104;

// The express ticket's one picture: the same frame on the bubbles, on the HUD counter, in flight and
// on the event's screens.
inline constexpr const char* kTicketFrame = "card_ticket_treasure_express.png";
inline constexpr const char* kTicketName = "Ticket";
inline constexpr float kTicketWidth = 62;
// An express ticket kTicketWidth points wide, its picture the child named kTicketName.
eng::Node* ticket();
// The locomotive, facing left, its wheels named "Wheel0".."Wheel2".
eng::Node* locomotive();
// An open freight box on wheels ("Wheel0", "Wheel1") in one of four colours.
eng::Node* wagon(int index);
// Rails across the screen at the node's origin.
eng::Node* rails(float width);
// A slot of the prize ring (the cream tile) and the lit frame that runs round the ring.
eng::Node* slot();
eng::Node* highlight();
// The picture of a ring slot's prize at the ring's scale, its own amount text hidden.
eng::Node* prizeIcon(int slot, int tier);
// A puff of smoke.
eng::Node* puff();

}  // namespace treasure_express_art

}  // namespace qb
