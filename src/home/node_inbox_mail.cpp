/*
 * Draws one mail of the inbox list and passes taps on to the inbox. init() builds the row from its
 * layout and prepares a grey copy of the icon; attach() then gives the row its inbox and index.
 * refresh() reads the mail again by that index and sets the colours, the timeline frame, the grey
 * icon and the age from it. The row stores no mail data, so the mail-changed notification only has
 * to trigger a redraw.
 */
#include "home/node_inbox_mail.h"

#include <string>

#include "core/effect_sprite.h"
#include "core/game_clock.h"
#include "core/localisation.h"
#include "core/sound.h"
#include "core/ui_conventions.h"
#include "eng/layout/action_timeline.h"
#include "eng/layout/layout_loader.h"
#include "eng/runtime/notification_center.h"
#include "eng/scene/sprite.h"
#include "eng/ui/widget.h"
#include "formats/name_table.h"
#include "home/layer_inbox.h"

namespace qb {

namespace {
constexpr int kEntryButton = 35, kEntryAge = 1330, kEntryLabel = 60, kEntryText = 2087;
constexpr int kEntryHighlight = 2088, kEntryIcon = 2089, kEntryIconMark = 2090;
constexpr int kTextLabel = 539, kTextRow = 543;
const eng::Color3B kClaimedColour(131, 131, 131);
const eng::Color3B kUnclaimedColour(195, 116, 54);
}  // namespace

std::string NodeInboxMail::ageText(int now, int time) {
    // Integer division drops the part day: two and a half days give "2D", and less than a day
    // gives "0D".
    return std::to_string((now - time) / kGameSecondsPerDay) + "D";
}

NodeInboxMail* NodeInboxMail::create() { return eng::createAndInit<NodeInboxMail>(); }

bool NodeInboxMail::init() {
    if (!eng::Node::init()) return false;
    const std::string file = getNameTableEntry(kLayoutEntry);
    root_ = eng::LayoutLoader::createNode(file);
    // Without a layout there is nothing to draw or tap, so the row fails to initialise.
    if (!root_) return false;
    addChild(root_);
    timeline_ = eng::LayoutLoader::createTimeline(file);
    if (timeline_) {
        root_->runAction(timeline_.get());
        // The timeline is held on a still frame and never played here: frame 0 is the unclaimed
        // look and frame 1 the claimed one, chosen in refresh().
        timeline_->gotoFrameAndPause(0);
    }
    if (eng::Node* button = childByEntry(root_, kEntryButton)) {
        if (auto* widget = dynamic_cast<eng::ui::Widget*>(button)) widget->setSwallowTouches(false);
        addButtonTouchConvention(button, [this](int) {
            playSoundEffect(kSoundButton);
            // The inbox is null until attach() has run, so an earlier tap does no more than play
            // the sound.
            if (inbox_) inbox_->selectMail(index_);
        });
    }
    age_ = childByEntry(root_, kEntryAge);
    label_ = childByEntry(root_, kEntryLabel);
    if (label_) setLocalizedText(label_, kTextLabel);
    text_ = childByEntry(root_, kEntryText);
    if (text_) setLocalizedText(text_, kTextRow, 2);
    highlight_ = childByEntry(root_, kEntryHighlight);
    if (auto* icon = dynamic_cast<eng::Sprite*>(childByEntry(root_, kEntryIcon))) {
        EffectSprite* grey = EffectSprite::createGrey(icon);
        if (auto* mark = dynamic_cast<eng::Sprite*>(childByEntry(icon, kEntryIconMark))) {
            // The mark is a separate sprite on top of the icon, so it needs its own grey copy,
            // placed inside the grey icon to be shown and hidden with it.
            grey->addChild(EffectSprite::createGrey(mark));
        }
        // Added beside the original rather than inside it, so both share one coordinate space and
        // the copy covers the icon once a claimed mail makes it visible.
        icon->getParent()->addChild(grey);
        greyIcon_ = grey;
    }
    // A change to the mails redraws the row with its highlight off, whichever row was selected
    // before.
    eng::NotificationCenter::getInstance()->addObserver(this, LayerInbox::kMailChanged,
                                                        [this] { refresh(false); });
    return true;
}

void NodeInboxMail::attach(LayerInbox* inbox, int index) {
    inbox_ = inbox;
    index_ = index;
    // This first refresh also hides the grey icon of an unclaimed mail, so a row has to be
    // attached before it is shown.
    refresh(false);
}

void NodeInboxMail::refresh(bool selected) {
    const Mail mail = LayerInbox::getMail(index_);
    showNode(highlight_, selected);
    const eng::Color3B colour = mail.claimed ? kClaimedColour : kUnclaimedColour;
    for (eng::Node* text : {age_, label_, text_}) {
        if (text) text->setColor(colour);
    }
    // Jumping to a frame can set the properties the timeline animates, so the frame is picked anew
    // on each refresh to match the claimed state.
    if (timeline_) timeline_->gotoFrameAndPause(mail.claimed ? 1 : 0);
    showNode(greyIcon_, mail.claimed);
    if (age_) setLocalizedText(age_, ageText(getGameSeconds(), mail.time));
}

}  // namespace qb
