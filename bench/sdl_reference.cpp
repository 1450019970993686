// A bare SDL2 program to measure the game against: it opens the same window as the game
// (540 x 960, resizable, high-DPI aware, the same renderer choice), clears and presents
// one frame, and exits. What the game takes beyond this is its own.
//
//   sdl_reference [--renderer software|accelerated] [--print-startup] [--audio]
//                 [--stay SECONDS [--repaint-on-move]]
//
// --audio opens a sound output as the game does (44.1 kHz stereo, a callback that writes
// silence), so both run in the same audio state. --stay keeps the window open, blocked on
// its event queue; with --repaint-on-move every pointer motion clears and presents the
// whole window, the cost of a full repaint per move.
#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

struct Destroy {
    void operator()(SDL_Window* w) const { SDL_DestroyWindow(w); }
    void operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }
};

struct Options {
    bool software = false;
    bool print = false;
    bool audio = false;
    double staySeconds = 0;
    bool repaintOnMove = false;
};

void silence(void*, Uint8* stream, int length) {
    std::memset(stream, 0, static_cast<std::size_t>(length));
}

void present(SDL_Renderer* renderer, Uint8 shade) {
    SDL_SetRenderDrawColor(renderer, 6, 8, shade, 255);
    SDL_RenderClear(renderer);
    SDL_RenderPresent(renderer);
}

void stay(SDL_Renderer* renderer, const Options& o) {
    const Uint64 end = SDL_GetTicks64() + static_cast<Uint64>(o.staySeconds * 1000);
    Uint8 shade = 20;
    for (Uint64 now = SDL_GetTicks64(); now < end; now = SDL_GetTicks64()) {
        SDL_Event event;
        if (SDL_WaitEventTimeout(&event, static_cast<int>(end - now)) != 1) continue;
        if (event.type == SDL_QUIT) return;
        if (o.repaintOnMove && event.type == SDL_MOUSEMOTION) present(renderer, shade ^= 1);
    }
}

int showOneFrame(const Options& o, std::chrono::steady_clock::time_point start) {
    const bool software = o.software;
    const bool print = o.print;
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
    present(renderer.get(), 20);
    if (print)
        std::printf(
            "sdl_reference: first frame on screen %.1f ms after start\n",
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count());
    if (o.staySeconds > 0) stay(renderer.get(), o);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    const auto start = std::chrono::steady_clock::now();
    Options o;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--renderer") == 0 && i + 1 < argc)
            o.software = std::strcmp(argv[++i], "software") == 0;
        else if (std::strcmp(argv[i], "--print-startup") == 0)
            o.print = true;
        else if (std::strcmp(argv[i], "--audio") == 0)
            o.audio = true;
        else if (std::strcmp(argv[i], "--stay") == 0 && i + 1 < argc)
            o.staySeconds = std::strtod(argv[++i], nullptr);
        else if (std::strcmp(argv[i], "--repaint-on-move") == 0)
            o.repaintOnMove = true;
        else {
            std::fprintf(stderr, "sdl_reference: unknown option %s\n", argv[i]);
            return 2;
        }
    }
    if (SDL_Init(SDL_INIT_VIDEO | (o.audio ? SDL_INIT_AUDIO : 0)) != 0) {
        std::fprintf(stderr, "sdl_reference: %s\n", SDL_GetError());
        return 1;
    }
    SDL_AudioDeviceID audio = 0;
    if (o.audio) {
        SDL_AudioSpec want{};
        want.freq = 44100;
        want.format = AUDIO_S16SYS;
        want.channels = 2;
        want.samples = 1024;
        want.callback = silence;
        if ((audio = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0)) == 0)
            std::fprintf(stderr, "sdl_reference: no sound (%s)\n", SDL_GetError());
        else
            SDL_PauseAudioDevice(audio, 0);
    }
    const int status = showOneFrame(o, start);
    if (audio != 0) SDL_CloseAudioDevice(audio);
    SDL_Quit();
    return status;
}
