#pragma once
// The headless back end's services: a recording audio device, a recording URL opener and
// reminder presenter, and the simulated ad network. Every engine starts from these; a back
// end with a window replaces what it does differently (docs/platform.md).
#include "engine/platform_services.hpp"

namespace engine {

[[nodiscard]] PlatformServices headlessServices();

} // namespace engine
