/*
 * Keeps the reward mails in one static list, mirrored in the store as a single "*"-joined string,
 * and runs the popup that shows them. Adding, looking up, claiming and removing work without an
 * open popup: they load the list first if it is empty, and a change rewrites the whole string. The
 * screen keeps a selected index and redraws from the list in refresh. A claim goes from onButton
 * through claimSelected to claimMail, which pays before the coin flight is shown.
 */
#include "home/layer_inbox.h"

#include <algorithm>
#include <cstdlib>

#include "core/common_helpers.h"
#include "core/game_clock.h"
#include "core/item_coins.h"
#include "core/localisation.h"
#include "core/sound.h"
#include "core/text_table.h"
#include "core/user_store.h"
#include "eng/io/key_value_store.h"
#include "eng/runtime/notification_center.h"
#include "eng/ui/scroll_view.h"
#include "formats/name_table.h"
#include "home/node_inbox_mail.h"
#include "home/scene_home.h"

namespace qb {

std::vector<Mail> LayerInbox::mails;

namespace {
constexpr int kEntryEmptyPanel = 2070, kEntryEmptyText = 2072;
constexpr int kEntryMailPanel = 2071, kEntryMailPanelText = 2073;
constexpr int kEntryList = 7, kEntryMessage = 12, kEntryClaimedBadge = 2076, kEntryCoins = 2077;
constexpr int kEntryClaimedLabel = 2078, kEntryClaim = 77, kEntryDelete = 2080;
constexpr int kTextTitle = 539, kTextMailPanel = 540, kTextBeforeRank = 541, kTextAfterRank = 542;
constexpr int kTextEmpty = 544, kTextClaim = 545, kTextClaimed = 546;
constexpr int kFieldsPerMail = 4;
const eng::Vec2 kCoinsTextPoint(50, 50);
constexpr float kRowTopMargin = 10, kRowX = 7;

void postMailChanged() { eng::NotificationCenter::getInstance()->postNotification(LayerInbox::kMailChanged); }
}  // namespace

// --- the mails -----------------------------------------------------------------------------------

void LayerInbox::loadMails() {
    mails.clear();
    const std::string text = eng::KeyValueStore::getInstance()->getStringForKey(kMailsKey, "");
    const std::vector<std::string> fields = splitString(text, "*", false);
    if (!isStoredNumberList(text) || fields.size() % kFieldsPerMail != 0) {
        // An empty text just means no mails, so it is not reported. Loading goes on after a
        // report, and the whole groups of four are still used.
        if (!text.empty()) reportDamagedValue(kMailsKey);
    }
    if (fields.size() <= 3) return;
    const int now = getGameSeconds();
    // The bound admits whole groups only: nine fields give mails at 0 and 4, and the ninth field
    // is left out.
    for (size_t i = 0; i + kFieldsPerMail <= fields.size(); i += kFieldsPerMail) {
        Mail mail;
        mail.rank = std::atoi(fields[i].c_str());
        // Damaged fields must neither take coins nor overflow the mail's age: no negative coins or times.
        mail.coins = std::max(0, std::atoi(fields[i + 1].c_str()));
        mail.claimed = std::atoi(fields[i + 2].c_str()) != 0;
        mail.time = std::max(0, std::atoi(fields[i + 3].c_str()));
        // Only claimed mails expire; an unclaimed one stays however old it is. An age of 2678399
        // seconds is kept and 2678400 is dropped. The mail leaves the list here, but the store
        // holds it until the next saveMails.
        if (mail.claimed && now - mail.time > kClaimedKeepSeconds) continue;
        mails.push_back(mail);
    }
}

void LayerInbox::saveMails() {
    std::string text;
    for (const Mail& m : mails) {
        // The separator goes between mails and not after the last, which keeps the field count a
        // multiple of four. Two mails give a text such as 3*500*0*1000*7*200*1*2000.
        if (!text.empty()) text += "*";
        text += std::to_string(m.rank) + "*" + std::to_string(m.coins) + "*" + (m.claimed ? "1" : "0") + "*" +
                std::to_string(m.time);
    }
    eng::KeyValueStore::getInstance()->setStringForKey(kMailsKey, text);
}

// An empty list may be one not loaded yet or one truly without mails; the store is read in both
// cases.
void LayerInbox::loadIfEmpty() {
    if (mails.empty()) loadMails();
}

void LayerInbox::addMail(int rank, int coins, int time) {
    // Must come before the push: adding to an unloaded list would leave it non-empty, and
    // saveMails would then overwrite the stored mails with just the new one.
    loadIfEmpty();
    mails.push_back(Mail{rank, coins, false, time});
    saveMails();
    // The settings button's badge counts the unread mails.
    postMailChanged();
}

bool LayerInbox::hasMail(int rank, int time) {
    loadIfEmpty();
    return std::any_of(mails.begin(), mails.end(),
                       [&](const Mail& m) { return m.rank == rank && m.time == time; });
}

Mail LayerInbox::getMail(int index) {
    loadIfEmpty();
    if (index < 0 || index >= static_cast<int>(mails.size())) return Mail{};
    return mails[index];
}

void LayerInbox::removeMail(int index) {
    const Mail mail = getMail(index);
    // Removal goes by value, not by position. Where two mails are equal the first one goes, and
    // the remaining list reads the same either way.
    auto same = std::find(mails.begin(), mails.end(), mail);
    if (same != mails.end()) mails.erase(same);
    saveMails();
    postMailChanged();
}

int LayerInbox::getUnreadMailCount() {
    loadIfEmpty();
    return static_cast<int>(
        std::count_if(mails.begin(), mails.end(), [](const Mail& m) { return !m.claimed; }));
}

// Does not post mail_changed itself; claimSelected does that after a successful claim, and any
// other caller has to do it for listeners to hear of the change.
bool LayerInbox::claimMail(int index) {
    loadIfEmpty();
    // The claim button is hidden on a claimed mail; a stray second claim still must not pay twice.
    if (index < 0 || index >= static_cast<int>(mails.size()) || mails[index].claimed) return false;
    mails[index].claimed = true;
    saveMails();
    ItemCoins::addCoins(mails[index].coins);
    return true;
}

std::string LayerInbox::messageFor(int rank, int language) {
    return getStringById(kTextBeforeRank, language) + " " + std::to_string(rank) +
           (language == 0 ? "th " : " ") + getStringById(kTextAfterRank, language);
}

// A row takes 110 * 0.83 = 91.3 points. Four rows and the margin make 375.2, so the minimum of 419
// is used; five make 466.5.
float LayerInbox::listHeight(int count) {
    // Four rows need less than the list's own height; the rows are placed from the top of it.
    return std::max(kListMinHeight, kRowTopMargin + kRowHeight * kRowScale * static_cast<float>(count));
}

// --- the screen ----------------------------------------------------------------------------------

LayerInbox* LayerInbox::create() { return eng::createAndInit<LayerInbox>(); }

bool LayerInbox::init() {
    if (!PopupLayer::init()) return false;
    if (!initPopup(getNameTableEntry(kLayoutEntry), kDimOpacityDefault)) return false;
    eng::Node* panel = getPanel();
    if (!panel) return false;
    bindPanelButton(kEntryClose);
    if (eng::Node* title = textChild(getPanelChild(kEntryTitle))) setLocalizedText(title, kTextTitle);
    emptyPanel_ = childByEntry(panel, kEntryEmptyPanel);
    if (eng::Node* text = childByEntry(emptyPanel_, kEntryEmptyText)) setLocalizedText(text, kTextEmpty, 2);
    mailPanel_ = childByEntry(panel, kEntryMailPanel);
    if (eng::Node* text = childByEntry(mailPanel_, kEntryMailPanelText))
        setLocalizedText(text, kTextMailPanel);
    list_ = dynamic_cast<eng::ui::ScrollView*>(childByEntry(mailPanel_, kEntryList));
    if (list_) list_->setScrollBarWidth(0);
    message_ = childByEntry(mailPanel_, kEntryMessage);
    claimedBadge_ = childByEntry(mailPanel_, kEntryClaimedBadge);
    coinsText_ = childByEntry(mailPanel_, kEntryCoins);
    claimedLabel_ = childByEntry(mailPanel_, kEntryClaimedLabel);
    if (eng::Node* text = textChild(claimedLabel_)) setLocalizedText(text, kTextClaimed);
    claimButton_ = childByEntry(mailPanel_, kEntryClaim);
    if (claimButton_) {
        // onButton tells the buttons apart by this tag.
        claimButton_->setTag(kTagClaim);
        bindButton(claimButton_);
        if (eng::Node* text = textChild(claimButton_)) setLocalizedText(text, kTextClaim);
    }
    deleteButton_ = childByEntry(mailPanel_, kEntryDelete);
    if (deleteButton_) {
        deleteButton_->setTag(kTagDelete);
        bindButton(deleteButton_);
    }
    selected_ = 0;
    // refresh reads the list directly without loading it, so the mails must be in place before it
    // runs.
    loadIfEmpty();
    refresh();
    return true;
}

void LayerInbox::selectMail(int index) {
    selected_ = index;
    refresh();
}

void LayerInbox::refresh() {
    const int count = static_cast<int>(mails.size());
    showNode(emptyPanel_, count == 0);
    showNode(mailPanel_, count > 0);
    if (count == 0) return;
    // Rows are attached by index, not to a particular mail, so with an unchanged count they are
    // redrawn in place; a changed count rebuilds them all.
    if (static_cast<int>(rows_.size()) != count) {
        rebuildRows();
    } else {
        for (int i = 0; i < count; ++i) rows_[i]->refresh(i == selected_);
    }
    const Mail mail = getMail(selected_);
    if (message_) setLocalizedText(message_, messageFor(mail.rank, getLanguageIndex()), 4);
    showNode(claimedBadge_, mail.claimed);
    showNode(claimedLabel_, mail.claimed);
    // Claim and delete take turns, so on this screen a mail can be deleted only once it has been
    // claimed.
    showNode(claimButton_, !mail.claimed);
    showNode(deleteButton_, mail.claimed);
    if (coinsText_) setLocalizedText(coinsText_, TextTable::formatThousands(mail.coins));
}

void LayerInbox::rebuildRows() {
    if (!list_) return;
    list_->removeAllChildren();
    // rows_ holds plain pointers to the children just removed, so it must be emptied along with
    // them.
    rows_.clear();
    const int count = static_cast<int>(mails.size());
    const float height = listHeight(count);
    list_->setInnerContainerSize(eng::Size(kListWidth, height));
    for (int i = 0; i < count; ++i) {
        NodeInboxMail* row = NodeInboxMail::create();
        if (!row) continue;
        row->attach(this, i);
        row->setScale(kRowScale);
        row->refresh(i == selected_);
        // Heights are measured up from the bottom of the inner container, so the first row is
        // placed 10 below its top. Two mails give a height of 419 and rows at 409 and 317.7.
        row->setPosition(
            eng::Vec2(kRowX, height - kRowScale * kRowHeight * static_cast<float>(i) - kRowTopMargin));
        list_->addChild(row);
        rows_.push_back(row);
    }
}

void LayerInbox::onButton(int tag) {
    switch (tag) {
        case kTagClose:
            close();
            break;
        case kTagClaim:
            playSoundEffect(kSoundButton);
            claimSelected();
            break;
        case kTagDelete:
            playSoundEffect(kSoundButton);
            deleteSelected();
            break;
        default:
            break;
    }
}

void LayerInbox::claimSelected() {
    // A copy taken before the claim, so the amount is still at hand for the flight at the end.
    const Mail mail = getMail(selected_);
    if (!claimMail(selected_)) return;
    refresh();
    postMailChanged();
    // The coins are in the balance already; the flight over the home scene only shows them.
    SceneHome* home = SceneHome::instance;
    if (!home || !coinsText_) return;
    const eng::Vec2 from = home->convertToNodeSpace(coinsText_->convertToWorldSpace(kCoinsTextPoint));
    ItemCoins::playCoinsFlyDisplay(home, from, SceneHome::coinsFlyTarget(), mail.coins);
}

void LayerInbox::deleteSelected() {
    removeMail(selected_);
    const int count = static_cast<int>(mails.size());
    // The same index now holds the mail that followed the deleted one. Deleting the last of three,
    // at index 2, leaves two mails, so the selection moves back to 1.
    if (selected_ >= count) selected_ = count - 1;
    // With no mail left the selection starts again at the first one to come.
    selected_ = std::max(selected_, 0);
    refresh();
}

}  // namespace qb
