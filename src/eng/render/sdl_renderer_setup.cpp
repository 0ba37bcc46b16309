// Making the renderer: offscreen on a software surface, or into a window with the renderer chosen
// for the machine (a CPU rasteriser behind SDL's GL renderer is passed over for SDL's own software one).
#include <SDL_opengl.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <string>

#include "eng/render/sdl_renderer.h"
#include "eng/render/texture.h"
#include "eng/scene/sprite_frame.h"

namespace eng {
namespace {

// The renderer string of the GL context current on this thread (the one a GL renderer just made);
// empty without one.
std::string currentGlRenderer() {
    if (!SDL_GL_GetCurrentContext()) return {};
    using GetString = const GLubyte*(APIENTRY*)(GLenum);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const GLubyte* text = getString ? getString(GL_RENDERER) : nullptr;
    return text ? reinterpret_cast<const char*>(text) : std::string();
}

}  // namespace

std::unique_ptr<SdlRenderer> SdlRenderer::createOffscreen(int width, int height) {
    std::unique_ptr<SdlRenderer> r(new SdlRenderer());
    if (!r->initOffscreen(width, height)) return nullptr;
    return r;
}

std::unique_ptr<SdlRenderer> SdlRenderer::createForWindow(SDL_Window* window, bool vsync,
                                                          WindowRendering choice) {
    std::unique_ptr<SdlRenderer> r(new SdlRenderer());
    if (!r->initWindow(window, vsync, choice)) return nullptr;
    return r;
}

bool SdlRenderer::parseWindowRendering(const std::string& text, WindowRendering& out) {
    static const std::pair<const char*, WindowRendering> kNames[] = {
        {"auto", WindowRendering::AUTO},
        {"software", WindowRendering::SOFTWARE},
        {"accelerated", WindowRendering::ACCELERATED}};
    for (const auto& [name, value] : kNames) {
        if (text == name) {
            out = value;
            return true;
        }
    }
    return false;
}

bool SdlRenderer::rasterisesOnTheCpu(const SDL_RendererInfo& info, const char* glRenderer) {
    if ((info.flags & SDL_RENDERER_SOFTWARE) || (info.name && SDL_strcasecmp(info.name, "software") == 0))
        return true;
    if (!glRenderer) return false;
    // The CPU rasterisers of the common GL implementations name themselves so.
    static const char* const kCpuDrivers[] = {"llvmpipe", "softpipe",    "swrast",
                                              "software", "swiftshader", "gdi generic"};
    std::string name(glRenderer);
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return std::any_of(std::begin(kCpuDrivers), std::end(kCpuDrivers),
                       [&](const char* driver) { return name.find(driver) != std::string::npos; });
}

bool SdlRenderer::initOffscreen(int width, int height) {
    if (width <= 0 || height <= 0 || width > 16384 || height > 16384) {
        std::fprintf(stderr, "render: bad offscreen size %d x %d\n", width, height);
        return false;
    }
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface_) {
        std::fprintf(stderr, "render: cannot make a %d x %d surface: %s\n", width, height, SDL_GetError());
        return false;
    }
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
    if (!renderer_) {
        std::fprintf(stderr, "render: cannot make the software renderer: %s\n", SDL_GetError());
        return false;
    }
    outW_ = width;
    outH_ = height;
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    return true;
}

bool SdlRenderer::initWindow(SDL_Window* window, bool vsync, WindowRendering choice) {
    window_ = window;
    const Uint32 vsyncFlag = vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
    if (choice != WindowRendering::SOFTWARE) {
        renderer_ =
            SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE | vsyncFlag);
        SDL_RendererInfo info{};
        if (!renderer_) {
            std::fprintf(stderr, "render: no accelerated renderer (%s); drawing in software\n",
                         SDL_GetError());
        } else if (choice == WindowRendering::AUTO && SDL_GetRendererInfo(renderer_, &info) == 0) {
            const std::string gl = currentGlRenderer();
            if (rasterisesOnTheCpu(info, gl.empty() ? nullptr : gl.c_str())) {
                std::fprintf(stderr, "render: %s draws on the CPU; drawing in software instead\n",
                             gl.empty() ? info.name : gl.c_str());
                SDL_DestroyRenderer(renderer_);
                renderer_ = nullptr;
            }
        }
    }
    if (!renderer_) {
        // The window's own pixels, shown as they are: SDL would otherwise put them on the screen
        // through a GL texture, which on a CPU rasteriser is the cost this avoids.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        renderer_ = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | vsyncFlag);
    } else {
        software_ = false;
    }
    if (!renderer_) {
        std::fprintf(stderr, "render: cannot draw into the window: %s\n", SDL_GetError());
        return false;
    }
    SDL_GetRendererOutputSize(renderer_, &outW_, &outH_);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    return true;
}

}  // namespace eng
