#pragma once

#include <SDL.h>

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "eng/base/ref.h"
#include "eng/render/renderer.h"

namespace eng {

class SpriteFrame;
class Label;
class EventDispatcher;

// Draws the node tree with SDL2, into a window or into an offscreen software surface (no SDL video
// needed). Commands are collected during the visit, stably sorted by global z and drawn at
// endFrame: unrotated sprites by SDL's copy (blit) path, rotated or skewed ones and shapes by its
// geometry API. Every frame picture and every label text is rasterised once and cached (entries
// unused for a while are dropped).
//
// Render targets: pushTarget(texture) .. popTarget() draws into the texture's pixels (straight-alpha
// RGBA32, bytes R, G, B, A). As on the GL engine the game was written for, a capture is stored
// bottom row first, so a sprite showing it must be flipped vertically to appear upright.
//
// Clips (pushClip .. popClip) are rectangles in output pixels, or target pixels inside a render
// target; each command keeps the clip it was recorded under, so sorting by global z cannot move a
// picture out of its clip.
class SdlRenderer : public Renderer {
  public:
    // Sent through the event dispatcher once the cached pictures were dropped after the device lost
    // its textures, for anything that keeps pictures of its own.
    static constexpr const char* kEventRendererRecreated = "event_renderer_recreated";

    // A software surface of width x height pixels (the design size for screenshots).
    static std::unique_ptr<SdlRenderer> createOffscreen(int width, int height);
    // How a window is drawn. AUTO takes SDL's accelerated renderer unless its GL driver rasterises
    // on the CPU, where SDL's software renderer on the window surface costs a fraction as much.
    enum class WindowRendering { AUTO, SOFTWARE, ACCELERATED };
    // An SDL renderer for the window (software when no accelerated one can be had); null on failure.
    static std::unique_ptr<SdlRenderer> createForWindow(SDL_Window* window, bool vsync,
                                                        WindowRendering choice = WindowRendering::AUTO);
    // Whether an accelerated renderer draws on the CPU after all: by its info, or by the renderer
    // string of its GL driver (null when it has none).
    static bool rasterisesOnTheCpu(const SDL_RendererInfo& info, const char* glRenderer);
    // Parses "auto", "software" or "accelerated"; false for anything else.
    static bool parseWindowRendering(const std::string& text, WindowRendering& out);
    // A window drawn by SDL's software renderer (offscreen renderers are software too).
    bool drawsInSoftware() const { return software_; }
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    void beginFrame(const Size& designSize) override;
    void endFrame() override;

    void drawSprite(const Sprite& sprite, const AffineTransform& transform, float globalZ) override;
    void drawSolidRect(const Rect& rect, const Color4B& color, const AffineTransform& transform,
                       float globalZ) override;
    void drawTriangles(const Vertex* vertices, int count, const AffineTransform& transform,
                       float globalZ) override;
    void drawDisc(Vec2 centre, float radius, const Color4B& color, float softness,
                  const AffineTransform& transform, float globalZ) override;
    void drawLine(Vec2 from, Vec2 to, float width, const Color4B& color, const AffineTransform& transform,
                  float globalZ) override;
    void drawCustom(const Node& node, const AffineTransform& transform, float globalZ) override;
    void pushTarget(Texture* target) override;
    void popTarget() override;
    void pushClip(const Rect& rect, const AffineTransform& transform) override;
    void popClip() override;

    // SDL reported that the render targets or the whole device were reset: drops every cached
    // picture (frames, texts, grey pictures, discs, target textures) so each is rasterised again
    // when next drawn, then dispatches kEventRendererRecreated. Called during a frame, it waits
    // for the frame's end, as the frame's commands still use the old textures.
    void handleDeviceReset(EventDispatcher& dispatcher);

    // Pixels of the output (offscreen: the surface; a window renderer reads back on demand).
    int getOutputWidth() const { return outW_; }
    int getOutputHeight() const { return outH_; }
    // The last frame's pixel at (x, y), top-left origin; transparent black outside.
    Color4B readPixel(int x, int y) const;
    // The last frame as a PNG file; false (with a message on stderr) on failure.
    bool savePng(const std::string& path) const;
    SDL_Renderer* getSdlRenderer() const { return renderer_; }

    // The cached picture of a frame (rasterised now if needed), as sprites of it are drawn.
    SDL_Texture* getFrameTexture(const SpriteFrame& frame, bool grey = false);

    // Cache figures: pictures rasterised so far (each frame or text counts once while cached).
    unsigned long getRasterisedCount() const { return rasterised_; }
    size_t getCachedFrameCount() const { return frameCache_.size(); }
    size_t getCachedTextCount() const { return textCache_.size(); }

  private:
    SdlRenderer() = default;

    struct Command {
        enum Kind : uint8_t { COPY, COPY_TURNED, GEOMETRY, FILL };
        Kind kind;
        SDL_RendererFlip flip;
        SDL_Color mod;
        float z;
        float angle;   // COPY_TURNED: degrees clockwise
        int32_t clip;  // index into clipRects_; -1: unclipped
        SDL_Texture* texture;
        SDL_FRect dst;
        uint32_t firstVertex, vertexCount;
    };
    struct FrameEntry {
        RefPtr<SpriteFrame> frame;  // keeps the address from being reused while cached
        std::string style;
        SDL_Texture* texture = nullptr;
        SDL_Texture* grey = nullptr;
        int width = 0, height = 0;
        float rasterScale = 0;
        unsigned textureVersion = 0;
        unsigned long lastUsed = 0;
    };
    struct TextEntry {
        SDL_Texture* texture = nullptr;
        unsigned long lastUsed = 0;
    };
    struct TargetState {
        Texture* texture;
        size_t firstCommand;
        AffineTransform view;
        float pixelScale;
        bool outerAnyZ;
        std::vector<int> outerClips;
    };

    bool initOffscreen(int width, int height);
    bool initWindow(SDL_Window* window, bool vsync, WindowRendering choice);
    void updateView(const Size& designSize);
    SDL_Texture* frameTexture(const SpriteFrame& frame, bool grey, int* w, int* h);
    SDL_Texture* textTexture(const Label& label);
    SDL_Texture* discTexture(float softness, float pixelRadius);
    SDL_Texture* upload(const std::vector<uint32_t>& pixels, int w, int h);
    void pushQuad(SDL_Texture* tex, const AffineTransform& m, const Rect& rect, bool flipX, bool flipY,
                  SDL_Color mod, float z);
    void addCommand(Command c);
    // Where a picture can still show: the output (or target) within the current clip, in pixels.
    SDL_FRect visibleArea(float outW, float outH) const;
    void execute(size_t first, size_t last);
    // The surface SDL's software renderer draws into, when untextured triangles can be written to
    // it directly (32-bit pixels, no render target bound); null otherwise.
    SDL_Surface* directSurface() const;
    void fillTriangles(SDL_Surface* surface, const SDL_Vertex* vertices, int count, const SDL_Rect* clip);
    void evictUnused();
    void releaseAll();

    SDL_Surface* surface_ = nullptr;  // offscreen output
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    int outW_ = 0, outH_ = 0;
    AffineTransform view_;  // design points -> output pixels (y down)
    float pixelScale_ = 1;  // output pixels per design point (for rasterising)
    Color4B clear_ = Color4B::BLACK;
    bool inFrame_ = false;
    bool software_ = true;
    bool anyZ_ = false;  // some command has a global z, so sorting is needed

    std::vector<Command> commands_;
    std::vector<SDL_Vertex> vertices_;
    std::vector<TargetState> targets_;
    std::vector<SDL_Rect> clipRects_;          // every clip of the frame; commands refer to them by index
    std::vector<int> clipStack_;               // the open clips of the current target, innermost last
    EventDispatcher* pendingReset_ = nullptr;  // a reset reported during a frame
    std::unordered_map<const SpriteFrame*, FrameEntry> frameCache_;
    std::unordered_map<std::string, TextEntry> textCache_;
    std::unordered_map<const Texture*, std::pair<RefPtr<Texture>, SDL_Texture*>> targetTextures_;
    std::unordered_map<int, SDL_Texture*> discs_;
    unsigned long rasterised_ = 0;
    unsigned long frameNo_ = 0;
};

}  // namespace eng
