/*
 * Paints the wheels' pieces from signed distance functions and hands them out as sprites, and
 * helps screens to lay them out. Each painter gives its picture a name, which has to differ
 * wherever the pixels differ. Canvas code counts y downwards while node positions count it
 * upwards, so the sign of the cosine changes between painting and placing. Angles come from
 * wheel_spin, which keeps the painted segments, the children placed on them and the landing
 * rotation in agreement.
 */
#include "events/wheels/wheel_art.h"

#include <cmath>

#include "core/inventory.h"
#include "core/localisation.h"
#include "core/sound.h"
#include "eng/action/actions.h"
#include "eng/render/canvas.h"
#include "eng/scene/label.h"
#include "eng/scene/sprite.h"
#include "eng/ui/text.h"
#include "events/boards/board_art.h"
#include "events/boards/board_ui.h"
#include "events/wheels/wheel_spin.h"

namespace qb::wheel_art {

namespace {

using eng::Rgba;
namespace sdf = eng::sdf;
constexpr float kPi = 3.14159265f;
constexpr float kDegrees = kPi / 180.0f;

// Splits 0xRRGGBB into channels of 0 to 1: 0xf77f00 gives about 0.97, 0.5 and 0.
Rgba rgb(unsigned v) {
    return Rgba(((v >> 16) & 255) / 255.0f, ((v >> 8) & 255) / 255.0f, (v & 255) / 255.0f);
}

// Degrees clockwise from the top of a point of pixel space (y down) seen from the centre.
float clockAngle(float dx, float dy) { return std::atan2(dx, -dy) / kDegrees; }

const Rgba kGold = Rgba(1.0f, 0.78f, 0.2f);

}  // namespace

// The picture's name holds the key and the diameter but neither the colours nor the direction, so
// wheels that differ in those need different keys.
eng::Sprite* wheel(const std::string& key, const std::array<unsigned, 8>& colours, int diameter,
                   bool clockwise) {
    const float c = diameter / 2.0f;
    const float rim = diameter * 0.06f;
    // The coloured face ends inside the rim: a diameter of 66 gives c = 33, a rim of 3.96 and a
    // face radius of 27.04.
    const float face = c - rim - 2;
    return board_art::paintedOnCanvas(
        "wheel_art/" + key + "_" + std::to_string(diameter) + ".png", diameter, diameter,
        [&](eng::Canvas& cv) {
            // The gold rim, then the segments, shaded darker towards the edge.
            cv.fill([=](float x, float y) { return sdf::circle(x, y, c, c, c - 2); },
                    [=](float, float y) {
                        // Runs from 0 at the top to nearly 1 at the bottom, taking the gold from
                        // lighter to darker.
                        const float t = std::clamp((y - 2) / (2 * c), 0.0f, 1.0f);
                        return kGold.shade(0.2f - 0.45f * t);
                    });
            cv.fill([=](float x, float y) { return sdf::circle(x, y, c, c, face); },
                    [&](float x, float y) {
                        // An anticlockwise wheel mirrors the angle, so the same index formula
                        // serves both directions.
                        float a = clockAngle(x - c, y - c) * (clockwise ? 1.0f : -1.0f);
                        // Adding 22.5 centres segment 0 on the top, and adding 16, two whole
                        // turns, keeps the value positive before the modulo. At -90 degrees: -67.5
                        // / 45 + 16 = 14.5, floored to 14, which is segment 6.
                        const int s = static_cast<int>(std::floor((a + 22.5f) / 45.0f + 16)) % 8;
                        // 0 at the centre and 1 at the edge of the face.
                        const float r = std::hypot(x - c, y - c) / face;
                        return rgb(colours[static_cast<size_t>(s)]).shade(0.18f - 0.3f * r);
                    });
            // White spokes between the segments.
            for (int s = 0; s < wheel_spin::kSegments; ++s) {
                // The borders lie at 22.5 + 45 x s degrees in either direction, so the clockwise
                // angles do for both kinds of wheel.
                const float a = (wheel_spin::segmentAngle(s, true) + 22.5f) * kDegrees;
                const float ex = c + face * std::sin(a), ey = c - face * std::cos(a);
                cv.fillSolid([=](float x, float y) { return sdf::segment(x, y, c, c, ex, ey, 1.6f); },
                             Rgba(1, 1, 1, 0.85f), 1.2f);
            }
            // Bulbs around the rim, one at each spoke and one at each segment's middle.
            for (int b = 0; b < 16; ++b) {
                // Even bulbs fall on segment middles and odd ones on spokes, which the two colours
                // below tell apart.
                const float a = b * 22.5f * kDegrees;
                // This radius is halfway between the face's edge and the rim's outer edge.
                const float bx = c + (c - rim / 2 - 2) * std::sin(a),
                            by = c - (c - rim / 2 - 2) * std::cos(a);
                cv.fillSolid([=](float x, float y) { return sdf::circle(x, y, bx, by, rim * 0.28f); },
                             b % 2 ? Rgba(1, 1, 0.85f) : Rgba(1, 0.45f, 0.35f), 1.2f);
            }
        });
}

eng::Sprite* pointer() {
    return board_art::paintedOnCanvas("wheel_art/pointer.png", 64, 84, [](eng::Canvas& cv) {
        const std::vector<float> arrow = {6, 10, 58, 10, 32, 80};
        // Subtracting 2.5 from the distance grows the arrow by that many pixels. Painted first,
        // the brown shape stays visible as an outline around the gold one.
        cv.fill([&](float x, float y) { return sdf::polygon(x, y, arrow) - 2.5f; },
                [](float, float) { return Rgba(0.45f, 0.2f, 0.05f); }, 1.2f);
        cv.fill([&](float x, float y) { return sdf::polygon(x, y, arrow); },
                [](float, float y) { return kGold.shade(0.3f - y / 160.0f); }, 1.2f);
        cv.fillSolid([](float x, float y) { return sdf::circle(x, y, 32, 24, 8); }, Rgba(1, 1, 1, 0.7f),
                     1.2f);
    });
}

eng::Sprite* hub(unsigned colour, int diameter) {
    const float r = diameter / 2.0f;
    return board_art::paintedOnCanvas(
        "wheel_art/hub_" + std::to_string(colour) + "_" + std::to_string(diameter) + ".png", diameter,
        diameter, [=](eng::Canvas& cv) {
            cv.fillSolid([=](float x, float y) { return sdf::circle(x, y, r, r, r - 1); },
                         kGold.shade(-0.3f));
            // Inset by 5 against the gold disc's 1, which leaves a gold ring 4 pixels wide. The
            // diameter has to be above 10 for a cap to remain.
            cv.fill([=](float x, float y) { return sdf::circle(x, y, r, r, r - 5); },
                    [=](float, float y) { return rgb(colour).shade(0.3f - 0.5f * y / (2 * r)); });
            // A pale spot up and to the left of the centre, painted last to lie over the cap.
            cv.fillSolid([=](float x, float y) { return sdf::circle(x, y, r * 0.7f, r * 0.65f, r * 0.22f); },
                         Rgba(1, 1, 1, 0.5f));
        });
}

eng::Sprite* highlight(int diameter) {
    const float c = diameter / 2.0f;
    return board_art::paintedOnCanvas(
        "wheel_art/highlight_" + std::to_string(diameter) + ".png", diameter, diameter, [=](eng::Canvas& cv) {
            // The top segment's wedge, as the pointer sees it.
            const float a = 22.5f * kDegrees;
            // The same radius as the face in wheel(), so a highlight of equal diameter covers the
            // segment exactly up to the rim.
            const float reach = c - diameter * 0.06f - 2;
            // A triangle past the rim, cut by the rim's circle.
            const float far = reach * 1.3f;
            // The triangle's outer side lies at 1.3 x cos(22.5), about 1.2 times the reach, so the
            // circle and not the straight side shapes the outer edge.
            const std::vector<float> wedge = {c,
                                              c,
                                              c - far * std::sin(a),
                                              c - far * std::cos(a),
                                              c + far * std::sin(a),
                                              c - far * std::cos(a)};
            cv.fill(
                [&](float x, float y) {
                    // The larger of two distances is the overlap of both shapes; the -1 widens it
                    // by a pixel.
                    return std::max(sdf::polygon(x, y, wedge), sdf::circle(x, y, c, c, reach)) - 1;
                },
                [](float, float) { return Rgba(1, 1, 0.8f, 0.45f); }, 2.0f);
        });
}

// The position is in the wheel's own space, so the child turns with the wheel. Segment 2 of a
// clockwise wheel has the angle 90 and lands right of the centre; on an anticlockwise wheel it has
// -90 and lands on the left.
void placeOnSegment(eng::Node* wheel, eng::Node* child, int segment, bool clockwise, float fromCentre) {
    const float a = wheel_spin::segmentAngle(segment, clockwise);
    const eng::Size size = wheel->getContentSize();
    child->setPosition(eng::Vec2(size.width / 2 + fromCentre * std::sin(a * kDegrees),
                                 size.height / 2 + fromCentre * std::cos(a * kDegrees)));
    child->setRotation(a);
    wheel->addChild(child, 1);
}

namespace {
// The amount labels of an item icon; the wheels write their amounts beside the picture.
void hideTexts(eng::Node* node) {
    for (eng::Node* child : node->getChildren()) {
        if (dynamic_cast<eng::Label*>(child) || dynamic_cast<eng::ui::Text*>(child)) {
            child->setVisible(false);
        } else {
            // Other nodes are searched in turn, so labels at any depth are found.
            hideTexts(child);
        }
    }
}
}  // namespace

eng::Node* itemPicture(int item, float side) {
    eng::Node* icon = Inventory::createItemIcon(item, 0, 0, false);
    if (!icon) return nullptr;
    hideTexts(icon);
    // A layout's icon may have no size of its own: its pictures tell how large it is.
    float longest = std::max(icon->getContentSize().width, icon->getContentSize().height);
    // Looks at direct children and counts their scale: one 200 wide at scale 0.5 counts as 100.
    // fabs keeps a mirrored picture's size positive.
    for (eng::Node* child : icon->getChildren()) {
        const eng::Size c = child->getContentSize();
        longest = std::max(longest, std::max(c.width * std::fabs(child->getScaleX()),
                                             c.height * std::fabs(child->getScaleY())));
    }
    // Shrinks but never enlarges: with a side of 80, a longest edge of 160 gives 0.5 and one of 40
    // gives 1. A size of zero keeps the scale and avoids the division.
    if (longest > 0) icon->setScale(std::min(1.0f, side / longest));
    return icon;
}

eng::Node* screenFrame(eng::Node* layer, unsigned colour, float panelWidth, float panelHeight, float top,
                       const std::string& title, unsigned titleColour) {
    playSoundEffect("yk_wor_must");
    board_ui::dim(layer, 150);
    eng::Node* root = eng::Node::create();
    layer->addChild(root);
    // The panel's upper edge lies 40 below top: top 1000 and height 600 put the middle at 660.
    const float middle = top - 40 - panelHeight / 2;
    eng::Sprite* back = board_art::panel(colour, static_cast<int>(panelWidth), static_cast<int>(panelHeight));
    back->setPosition(eng::Vec2(360, middle));
    root->addChild(back);
    eng::Label* caption = board_ui::text(
        title, 50, eng::Color3B((titleColour >> 16) & 255, (titleColour >> 8) & 255, titleColour & 255));
    fitTextToBox(caption, eng::Size(440, 70));
    caption->setPosition(eng::Vec2(360, top - 80));
    root->addChild(caption, 2);
    // Grows from the panel's middle.
    root->setScale(0.8f);
    // Scaling by 0.8 about the origin would pull the panel towards it; the offset of 0.2 of its
    // middle makes up for that, as 0.8 x 360 + 72 = 360.
    root->setPosition(eng::Vec2(72, middle * 0.2f));
    // Scale and offset run together and end at 1 and zero, after which the root's coordinates
    // equal the layer's.
    root->runAction(eng::Spawn::create(eng::EaseBackOut::create(eng::ScaleTo::create(0.4f, 1.0f)),
                                       eng::MoveTo::create(0.4f, eng::Vec2::ZERO)));
    return root;
}

}  // namespace qb::wheel_art
