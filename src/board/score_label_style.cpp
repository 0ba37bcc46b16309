/*
 * Styles and fills score labels through two stateless helpers; both accept a null label and then
 * do nothing.
 */
#include "board/score_label_style.h"

#include "eng/scene/label.h"

namespace qb {

namespace {
const eng::Color4B kOutlineColour(48, 26, 72, 255);
}  // namespace

void styleScoreLabel(eng::Label* label) {
    if (label) label->enableOutline(kOutlineColour, kScoreOutlineWidth);
}

void setScoreLabelText(eng::Label* label, const std::string& text) {
    if (label && label->getString() != text) label->setString(text);
}

}  // namespace qb
