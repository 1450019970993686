#include "platform/sdl/key_map.hpp"

namespace engine::sdl {

std::optional<Key> keyOf(const SDL_Keysym& key) {
    if (key.sym >= SDLK_a && key.sym <= SDLK_z)
        return static_cast<Key>(static_cast<int>(Key::A) + (key.sym - SDLK_a));
    switch (key.scancode) {
    case SDL_SCANCODE_ESCAPE:
    case SDL_SCANCODE_AC_BACK:
        return Key::Escape;
    case SDL_SCANCODE_SPACE:
        return Key::Space;
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_KP_ENTER:
        return Key::Return;
    default:
        return std::nullopt;
    }
}

SDL_Keysym keysymOf(Key key) {
    SDL_Keysym k{};
    const int i = static_cast<int>(key);
    if (i >= static_cast<int>(Key::A) && i <= static_cast<int>(Key::Z)) {
        const int letter = i - static_cast<int>(Key::A);
        k.sym = SDLK_a + letter;
        k.scancode = static_cast<SDL_Scancode>(SDL_SCANCODE_A + letter);
    } else if (key == Key::Escape) {
        k.sym = SDLK_ESCAPE;
        k.scancode = SDL_SCANCODE_ESCAPE;
    } else if (key == Key::Space) {
        k.sym = SDLK_SPACE;
        k.scancode = SDL_SCANCODE_SPACE;
    } else {
        k.sym = SDLK_RETURN;
        k.scancode = SDL_SCANCODE_RETURN;
    }
    return k;
}

} // namespace engine::sdl
