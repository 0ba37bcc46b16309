#pragma once

#include <string>

#include "eng/base/ref.h"
#include "eng/runtime/event_dispatcher.h"
#include "eng/scene/grey_scale.h"

namespace qb {

class EffectSprite;

// A shader effect for sprites: a program made from the standard position-texture-colour vertex
// source (no transform matrix) and a fragment source read from an asset file. When the drawing
// context is lost and rebuilt ("event_renderer_recreated") the program is built again from the
// same two sources, so an effect survives the app's return from the background.
class SpriteEffect : public eng::Ref {
  public:
    ~SpriteEffect() override;

    // Builds the program from the fragment source in `fragmentFile`; false when the file is missing
    // or the program does not link.
    bool initProgramState(const std::string& fragmentFile);
    // Told when a sprite takes the effect; nothing to do for the effects we have.
    virtual void setTarget(EffectSprite* sprite) { (void)sprite; }

    eng::ProgramState* getProgramState() const { return programState_.get(); }
    const std::string& getFragmentSource() const { return fragmentSource_; }

  private:
    void rebuildProgram();

    eng::RefPtr<eng::ProgramState> programState_;
    std::string fragmentSource_;
    // The dispatcher it listens on is kept, so the effect can leave it even after a Director teardown.
    eng::RefPtr<eng::EventDispatcher> dispatcher_;
    eng::RefPtr<eng::EventListenerCustom> listener_;
};

// Draws its sprite in grey: an item or picture that is not available.
class GreyScaleEffect : public SpriteEffect {
  public:
    static constexpr const char* kFragmentFile = "Shaders/example_GreyScale.fsh";
    static GreyScaleEffect* create();
    bool init() { return initProgramState(kFragmentFile); }

  protected:
    GreyScaleEffect() = default;
    friend class eng::Factory;
};

}  // namespace qb
