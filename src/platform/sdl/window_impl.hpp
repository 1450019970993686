#pragma once
// What the window keeps of SDL: its window and renderer, and which renderer it is. Shared
// by the window (window.cpp) and its loop (game_loop.cpp), nobody else.
#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/math.hpp"
#include "platform/sdl/handles.hpp"
#include "platform/sdl/hangup.hpp"
#include "platform/sdl/renderer_choice.hpp"
#include "platform/sdl/window.hpp"

namespace engine::sdl {

struct Window::Impl {
    std::unique_ptr<Subsystem> video;
    std::optional<HangupEndsLikeTerm> hangup; // once SDL's events run
    WindowPtr window;
    RendererPtr renderer;
    std::string rendererName;
    std::string rendererReason;
    bool software = false;

    /// Drawable pixels per window point, both ways.
    [[nodiscard]] Vec2 pixelsPerPoint() const {
        int ww = 1, wh = 1, dw = 1, dh = 1;
        SDL_GetWindowSize(window.get(), &ww, &wh);
        SDL_GetRendererOutputSize(renderer.get(), &dw, &dh);
        return {static_cast<float>(dw) / static_cast<float>(std::max(ww, 1)),
                static_cast<float>(dh) / static_cast<float>(std::max(wh, 1))};
    }
    [[nodiscard]] Uint32 id() const { return SDL_GetWindowID(window.get()); }

    /// The window and a renderer: the accelerated one with vsync unless `softwareOnly`, SDL's
    /// software one when that is refused. False with SDL's reason in SDL_GetError().
    bool createWindowAndRenderer(const WindowOptions& options, bool softwareOnly) {
        if (!createWindowAndRenderer(options, softwareOnly, SDL_WINDOW_ALLOW_HIGHDPI)) return false;
        if (!softwarePictureSmallerThanWindow()) return true;
        // SDL's software renderer draws a surface of the window's size in points, where the
        // window may have more pixels (a browser's canvas at the screen's pixel ratio, when
        // the browser gives no WebGL): the picture would fill only its top-left part while
        // touches span the whole. Such a window is made again at one pixel a point.
        renderer.reset();
        window.reset();
        return createWindowAndRenderer(options, true, 0);
    }

    bool createWindowAndRenderer(const WindowOptions& options, bool softwareOnly,
                                 Uint32 densityFlag) {
        // Without this the software renderer under X11 draws through an OpenGL context it
        // makes behind our back: tens of megabytes and a slower start for nothing.
        if (softwareOnly) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        window.reset(SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                      SDL_WINDOWPOS_CENTERED, options.width, options.height,
                                      SDL_WINDOW_RESIZABLE | densityFlag));
        if (!window) return false;
        SDL_SetWindowMinimumSize(window.get(), 90, 160);
        if (!softwareOnly)
            renderer.reset(SDL_CreateRenderer(
                window.get(), -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC));
        if (!renderer) {
            SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
            renderer.reset(SDL_CreateRenderer(window.get(), -1, SDL_RENDERER_SOFTWARE));
        }
        return renderer != nullptr;
    }

    /// Whether the renderer is SDL's software one and draws fewer pixels than the window has.
    [[nodiscard]] bool softwarePictureSmallerThanWindow() const {
        SDL_RendererInfo info{};
        if (SDL_GetRendererInfo(renderer.get(), &info) != 0 ||
            (info.flags & SDL_RENDERER_SOFTWARE) == 0)
            return false;
        int pictureWidth = 0, pictureHeight = 0, windowWidth = 0, windowHeight = 0;
        SDL_GetRendererOutputSize(renderer.get(), &pictureWidth, &pictureHeight);
        SDL_GL_GetDrawableSize(window.get(), &windowWidth, &windowHeight);
        return pictureWidth < windowWidth || pictureHeight < windowHeight;
    }

    /// The GL_RENDERER string when the renderer is OpenGL drawn by the processor.
    [[nodiscard]] std::optional<std::string> softwareGlRenderer() const {
        SDL_RendererInfo info{};
        SDL_GetRendererInfo(renderer.get(), &info);
        const std::string_view name = info.name ? info.name : "";
        if (!name.starts_with("opengl")) return std::nullopt;
        using GetString = const unsigned char* (*)(unsigned int);
        constexpr unsigned int kGlRenderer = 0x1F01;
        const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
        const unsigned char* text = getString ? getString(kGlRenderer) : nullptr;
        if (!text) return std::nullopt;
        std::string gl(reinterpret_cast<const char*>(text));
        if (!isSoftwareRasterizer(gl)) return std::nullopt;
        return gl;
    }
};

} // namespace engine::sdl
