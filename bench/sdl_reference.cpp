// A bare SDL2 program to measure the game against: it opens the same window as the game
// (540 x 960, resizable, high-DPI aware, the same renderer choice), clears and presents
// one frame, and exits. What the game takes beyond this is its own.
//
//   sdl_reference [--renderer software|accelerated] [--print-startup]
#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>

namespace {

struct Destroy {
    void operator()(SDL_Window* w) const { SDL_DestroyWindow(w); }
    void operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }
};

int showOneFrame(bool software, bool print, std::chrono::steady_clock::time_point start) {
    if (software) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    const std::unique_ptr<SDL_Window, Destroy> window(
        SDL_CreateWindow("reference", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 540, 960,
                         SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
    const std::unique_ptr<SDL_Renderer, Destroy> renderer(
        window ? SDL_CreateRenderer(window.get(), -1,
                                    software ? SDL_RENDERER_SOFTWARE
                                             : SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC)
               : nullptr);
    if (!renderer) {
        std::fprintf(stderr, "sdl_reference: %s\n", SDL_GetError());
        return 1;
    }
    SDL_SetRenderDrawColor(renderer.get(), 6, 8, 20, 255);
    SDL_RenderClear(renderer.get());
    SDL_RenderPresent(renderer.get());
    if (print)
        std::printf(
            "sdl_reference: first frame on screen %.1f ms after start\n",
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count());
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    const auto start = std::chrono::steady_clock::now();
    bool software = false, print = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--renderer") == 0 && i + 1 < argc)
            software = std::strcmp(argv[++i], "software") == 0;
        else if (std::strcmp(argv[i], "--print-startup") == 0)
            print = true;
    }
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "sdl_reference: %s\n", SDL_GetError());
        return 1;
    }
    const int status = showOneFrame(software, print, start);
    SDL_Quit();
    return status;
}
