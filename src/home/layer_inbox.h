#pragma once

#include <string>
#include <vector>

#include "core/popup_layer.h"
#include "home/mail.h"

namespace eng::ui {
class ScrollView;
}  // namespace eng::ui

namespace qb {

class NodeInboxMail;

// The inbox: reward mails kept for the app run in one list that every change writes to the store,
// and the screen that lists them, shows the selected one and claims or deletes it.
//
// Store: string "inbox_mails", every mail's rank, coins, claimed (0 or 1) and time, all "*"-joined.
class LayerInbox : public PopupLayer {
  public:
    static constexpr const char* kMailsKey = "inbox_mails";
    static constexpr const char* kMailChanged = "mail_changed";
    static constexpr const char* kName = "LayerInbox";
    static constexpr int kLayoutEntry = 2064;
    // A claimed mail stays 31 days less a second after its race, then goes at the next load.
    static constexpr int kClaimedKeepSeconds = 2678399;
    static constexpr int kTagClaim = 1, kTagDelete = 2;
    // The list: rows of 110 points scaled 0.83 in a 225-wide list at least 419 high.
    static constexpr float kRowScale = 0.83f;
    static constexpr float kRowHeight = 110;
    static constexpr float kListWidth = 225, kListMinHeight = 419;

    // --- the mails --------------------------------------------------------------------------------
    static std::vector<Mail> mails;
    // Empties the list and reads the store: whole groups of four fields when there are more than
    // three, claimed mails older than kClaimedKeepSeconds dropped, a trailing partial group ignored.
    static void loadMails();
    static void saveMails();
    // Appends an unclaimed mail, saves and posts "mail_changed".
    static void addMail(int rank, int coins, int time);
    // Whether a mail of this rank and time is kept, claimed or not.
    static bool hasMail(int rank, int time);
    // The mail at the index, or a mail of zeros out of range.
    static Mail getMail(int index);
    // Removes the first mail equal to the one at the index, saves and posts "mail_changed".
    static void removeMail(int index);
    static int getUnreadMailCount();
    // Claims the mail at the index: marks it claimed and credits its coins, saved together; false
    // (and nothing changes) out of range or when it was claimed already.
    static bool claimMail(int index);

    // The message for a mail of `rank` in `language`: text 541, the rank (with "th " in English),
    // text 542.
    static std::string messageFor(int rank, int language);
    // The list's height for `count` rows.
    static float listHeight(int count);

    // --- the screen -------------------------------------------------------------------------------
    static LayerInbox* create();
    bool init() override;
    void selectMail(int index);
    int getSelectedIndex() const { return selected_; }
    void refresh();

  protected:
    friend class eng::Factory;
    LayerInbox() = default;
    void onButton(int tag) override;

  private:
    static void loadIfEmpty();
    void claimSelected();
    void deleteSelected();
    void rebuildRows();

    int selected_ = 0;
    std::vector<NodeInboxMail*> rows_;  // children of the list
    eng::Node* emptyPanel_ = nullptr;
    eng::Node* mailPanel_ = nullptr;
    eng::ui::ScrollView* list_ = nullptr;
    eng::Node* message_ = nullptr;
    eng::Node* claimedBadge_ = nullptr;
    eng::Node* coinsText_ = nullptr;
    eng::Node* claimedLabel_ = nullptr;
    eng::Node* claimButton_ = nullptr;
    eng::Node* deleteButton_ = nullptr;
};

}  // namespace qb
