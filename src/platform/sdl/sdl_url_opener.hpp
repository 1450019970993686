#pragma once
// The URL opener of the SDL backend: SDL_OpenURL hands the address to the platform's
// browser or mail program (on Linux it runs xdg-open with the address as its one
// argument, without a shell). Only addresses that pass isOpenableAddress are handed on;
// anything else is refused with an error-log line.
#include <functional>
#include <string>

#include "engine/core/log.hpp"
#include "engine/services/url_opener.hpp"

namespace engine::sdl {

class SdlUrlOpener final : public UrlOpenerBackend {
public:
    /// Opens one address; false with the reason in `error` when the platform refused.
    using Launch = std::function<bool(const std::string& address, std::string& error)>;

    /// `launch` defaults to SDL_OpenURL; tests pass a fake.
    explicit SdlUrlOpener(Log& log, Launch launch = {});

    void open(const std::string& address) override;

private:
    Log& log_;
    Launch launch_;
};

} // namespace engine::sdl
