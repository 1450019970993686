#pragma once
// Owning handles for SDL objects: each kind of object is a unique_ptr whose deleter calls
// the library's own destroy function, so nothing of SDL is freed by hand.
#include <memory>

#include <SDL.h>
#include <SDL_ttf.h>

namespace engine::sdl {

struct SdlDeleter {
    void operator()(SDL_Window* p) const { SDL_DestroyWindow(p); }
    void operator()(SDL_Renderer* p) const { SDL_DestroyRenderer(p); }
    void operator()(SDL_Texture* p) const { SDL_DestroyTexture(p); }
    void operator()(SDL_Surface* p) const { SDL_FreeSurface(p); }
    void operator()(SDL_RWops* p) const { SDL_RWclose(p); }
    void operator()(TTF_Font* p) const { TTF_CloseFont(p); }
    void operator()(char* p) const { SDL_free(p); } ///< text SDL allocated
};

using WindowPtr = std::unique_ptr<SDL_Window, SdlDeleter>;
using RendererPtr = std::unique_ptr<SDL_Renderer, SdlDeleter>;
using TexturePtr = std::unique_ptr<SDL_Texture, SdlDeleter>;
using SurfacePtr = std::unique_ptr<SDL_Surface, SdlDeleter>;
using RWopsPtr = std::unique_ptr<SDL_RWops, SdlDeleter>;
using FontPtr = std::unique_ptr<TTF_Font, SdlDeleter>;
using SdlText = std::unique_ptr<char, SdlDeleter>;

/// One reference to an SDL subsystem (SDL_INIT_VIDEO, SDL_INIT_AUDIO, ...): initialised
/// on construction, let go on destruction. SDL counts the references, so several owners
/// of the same subsystem are fine.
class Subsystem {
public:
    explicit Subsystem(Uint32 flags) : flags_(flags), ok_(SDL_InitSubSystem(flags) == 0) {}
    ~Subsystem() {
        if (ok_ && !kept_) SDL_QuitSubSystem(flags_);
    }
    Subsystem(const Subsystem&) = delete;
    Subsystem& operator=(const Subsystem&) = delete;
    [[nodiscard]] bool ok() const { return ok_; }
    /// Leaves the subsystem initialised when this object goes, for the rest of the process.
    void keepForProcess() { kept_ = true; }

private:
    Uint32 flags_;
    bool ok_;
    bool kept_ = false;
};

/// One reference to SDL_ttf (counted by the library as well).
class TtfLibrary {
public:
    TtfLibrary() : ok_(TTF_Init() == 0) {}
    ~TtfLibrary() {
        if (ok_) TTF_Quit();
    }
    TtfLibrary(const TtfLibrary&) = delete;
    TtfLibrary& operator=(const TtfLibrary&) = delete;
    [[nodiscard]] bool ok() const { return ok_; }

private:
    bool ok_;
};

} // namespace engine::sdl
