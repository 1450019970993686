#pragma once
// The game's keys and SDL's, both ways: what a key event means to the game, and the event
// a key of the game comes as.
#include <optional>

#include "engine/core/input.hpp"
#include "platform/sdl/handles.hpp"

namespace engine::sdl {

/// The game's key of an SDL key, or nothing for a key the game has no use for.
std::optional<Key> keyOf(const SDL_Keysym& key);
/// The SDL key that keyOf() reads as `key`.
SDL_Keysym keysymOf(Key key);

} // namespace engine::sdl
