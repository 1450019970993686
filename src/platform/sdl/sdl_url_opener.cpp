#include "platform/sdl/sdl_url_opener.hpp"

#include <SDL.h>
#include <nlohmann/json.hpp>

namespace engine::sdl {

namespace {

bool openWithSdl(const std::string& address, std::string& error) {
    if (SDL_OpenURL(address.c_str()) == 0) return true;
    error = SDL_GetError();
    return false;
}

/// The address as a JSON string, so that odd characters show as escapes in the log.
std::string shown(const std::string& address) {
    return nlohmann::json(address).dump(-1, ' ', true, nlohmann::json::error_handler_t::replace);
}

} // namespace

SdlUrlOpener::SdlUrlOpener(Log& log, Launch launch)
    : log_(log), launch_(launch ? std::move(launch) : Launch(openWithSdl)) {}

void SdlUrlOpener::open(const std::string& address) {
    if (!isOpenableAddress(address)) {
        log_.error("url opener: refused " + shown(address) +
                   ": only http://, https:// and mailto: addresses are opened");
        return;
    }
    std::string error;
    if (!launch_(address, error)) log_.error("url opener: " + error + " for " + shown(address));
}

} // namespace engine::sdl
