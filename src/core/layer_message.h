#pragma once

#include <string>

#include "core/popup_layer.h"

namespace qb {

// The generic popup: a title, a message and one button over a dimmed screen, confirming what its
// opener has already done (a refill, a purchase). Both its buttons close it; it has no other effect.
//
//   LayerMessage* message = LayerMessage::create();
//   message->init("io_cage_linker.csb", 8, 0, 3, 1);
//   parent->addChild(message, 20);
class LayerMessage : public PopupLayer {
  public:
    static constexpr int kEntryMessage = 879;
    static constexpr int kOpenEndFrame = 35;

    static LayerMessage* create();
    bool init() override;
    // Builds and opens the popup from `layoutFile`: the texts of the title, message and button ids in
    // the current language, the message spread over `lines` lines when lines >= 2.
    bool init(const std::string& layoutFile, int titleId, int messageId, int buttonId, int lines);

    eng::Node* getTitleLabel() const { return title_; }
    eng::Node* getMessageLabel() const { return message_; }
    eng::Node* getButtonLabel() const { return button_; }

  protected:
    void onButton(int tag) override;

  private:
    // Inside the layout, which the popup holds.
    eng::Node* title_ = nullptr;
    eng::Node* message_ = nullptr;
    eng::Node* button_ = nullptr;

  protected:
    LayerMessage() = default;
    friend class eng::Factory;
};

}  // namespace qb
