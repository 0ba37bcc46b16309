#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "eng/base/ref.h"

namespace eng {

class Sprite;

// A shader program made from a vertex and a fragment source. Our renderers have no programmable
// pixel stage, so "linking" checks both sources and finds which of the renderer's built-in pixel
// effects the fragment program stands for: it names it on a line "#pragma effect <name>" (only
// "grey_scale" exists). A program that names none fails to link, with the reason in getLog().
//
// The effect survives the loss of the drawing context: whoever holds a program resets it and
// builds it again from the same sources when "event_renderer_recreated" is dispatched
// (kRendererRecreatedEvent), and the renderer rebuilds its cached desaturated pictures.
class ShaderProgram : public Ref {
  public:
    enum class Effect { NONE, GREY_SCALE };

    // The standard vertex source: position, texture coordinate and colour, no transform matrix.
    static const char* const kPositionTextureColorNoMvpVert;

    // A program with no sources yet (initWithSources gives it some).
    static ShaderProgram* create();
    static ShaderProgram* createWithSources(const std::string& vertexSource,
                                            const std::string& fragmentSource);
    bool init() { return true; }
    // Keeps the sources and checks that each has a main(); false (see getLog) otherwise.
    bool initWithSources(const std::string& vertexSource, const std::string& fragmentSource);
    bool link();
    // Nothing to upload: the built-in effects take only the sprite's picture.
    void updateUniforms() { uniformsUpdated_ = linked_; }
    // Back to the state before initWithSources (after a context loss).
    void reset();

    bool isLinked() const { return linked_; }
    bool areUniformsUpdated() const { return uniformsUpdated_; }
    Effect getEffect() const { return linked_ ? effect_ : Effect::NONE; }
    const std::string& getVertexSource() const { return vertexSource_; }
    const std::string& getFragmentSource() const { return fragmentSource_; }
    const std::string& getLog() const { return log_; }

  protected:
    friend class Factory;
    ShaderProgram() = default;

  private:
    std::string vertexSource_, fragmentSource_, log_;
    bool compiled_ = false, linked_ = false, uniformsUpdated_ = false;
    Effect effect_ = Effect::NONE;
};

// A program as bound to sprites. A sprite given a state draws with its program's effect.
class ProgramState : public Ref {
  public:
    static ProgramState* create(ShaderProgram* program);
    bool init(ShaderProgram* program);

    ShaderProgram* getProgram() const { return program_.get(); }
    bool isGreyScale() const {
        return program_ && program_->getEffect() == ShaderProgram::Effect::GREY_SCALE;
    }
    // Makes the sprite draw with this state's effect (plain when the program is not linked).
    void applyTo(Sprite& sprite) const;

  protected:
    friend class Factory;
    ProgramState() = default;

  private:
    RefPtr<ShaderProgram> program_;
};

// The custom event dispatched when the drawing context was lost and rebuilt.
inline constexpr const char* kRendererRecreatedEvent = "event_renderer_recreated";

// The grey a colour becomes: its luminance (0.299 R + 0.587 G + 0.114 B), as the grey-scale
// program computes it.
inline uint8_t greyLevel(uint8_t r, uint8_t g, uint8_t b) {
    return static_cast<uint8_t>((299u * r + 587u * g + 114u * b + 500u) / 1000u);
}
// Desaturates RGBA32 pixels (bytes R, G, B, A) in place, keeping alpha.
void desaturatePixels(uint32_t* pixels, size_t count);

}  // namespace eng
