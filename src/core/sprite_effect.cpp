/*
 * Builds a sprite shader from a fragment file and keeps it usable when the renderer is recreated:
 * initProgramState keeps the source text and registers a listener, so rebuildProgram can compile
 * again without reading the file.
 */
#include "core/sprite_effect.h"

#include "eng/io/file_utils.h"
#include "eng/runtime/director.h"

namespace qb {

namespace {
constexpr int kRendererRecreatedPriority = -1;
}  // namespace

SpriteEffect::~SpriteEffect() {
    // The listener's lambda holds a bare this, so it has to leave the dispatcher before the object
    // goes.
    if (dispatcher_ && listener_) dispatcher_->removeEventListener(listener_.get());
}

bool SpriteEffect::initProgramState(const std::string& fragmentFile) {
    fragmentSource_ = eng::FileUtils::getInstance()->getStringFromFile(fragmentFile);
    if (fragmentSource_.empty()) return false;
    eng::ShaderProgram* program = eng::ShaderProgram::createWithSources(
        eng::ShaderProgram::kPositionTextureColorNoMvpVert, fragmentSource_);
    if (!program || !program->link()) return false;
    program->updateUniforms();
    programState_ = eng::ProgramState::create(program);

    // A second call replaces source and program but keeps the one listener, which reads the
    // current members when it fires.
    if (!listener_) {
        dispatcher_ = eng::Director::getInstance()->getEventDispatcher();
        listener_ = eng::EventListenerCustom::create(eng::kRendererRecreatedEvent,
                                                     [this](eng::EventCustom*) { rebuildProgram(); });
        dispatcher_->addEventListenerWithFixedPriority(listener_.get(), kRendererRecreatedPriority);
    }
    return true;
}

void SpriteEffect::rebuildProgram() {
    eng::ShaderProgram* program = programState_ ? programState_->getProgram() : nullptr;
    if (!program) return;
    // The same program object is refilled in place, so programState_ goes on pointing at it.
    program->reset();
    program->initWithSources(eng::ShaderProgram::kPositionTextureColorNoMvpVert, fragmentSource_);
    program->link();
    program->updateUniforms();
}

GreyScaleEffect* GreyScaleEffect::create() { return eng::createAndInit<GreyScaleEffect>(); }

}  // namespace qb
