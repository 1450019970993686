#pragma once
// The URL opener: hands web and mail addresses (store page, developer page, feedback mail)
// to the operating system. Game code reaches it as engine.system<UrlOpener>() and calls
// open(); the call returns at once and the game learns nothing of what happened.
//
// The system starts with the headless backend, which only records the addresses; a platform
// backend (see desktop_url_opener.hpp) replaces it at start-up.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/engine.hpp"

namespace engine {

class UrlOpenerBackend {
public:
    virtual ~UrlOpenerBackend() = default;
    /// Opens the address, or refuses it; returns at once in either case.
    virtual void open(const std::string& address) = 0;
};

class UrlOpener final : public EngineSystem {
public:
    explicit UrlOpener(Engine& engine);

    void open(std::string_view address) {
        if (onOpen) onOpen(std::string(address));
        backend_->open(std::string(address));
    }
    /// Told of every address handed to the opener (traces use it).
    std::function<void(const std::string&)> onOpen;

    /// Replaces the backend; returns the new one.
    template <class T> T& setBackend(std::unique_ptr<T> backend) {
        static_assert(std::is_base_of_v<UrlOpenerBackend, T>);
        T& ref = *backend;
        backend_ = std::move(backend);
        return ref;
    }
    [[nodiscard]] UrlOpenerBackend& backend() { return *backend_; }

private:
    std::unique_ptr<UrlOpenerBackend> backend_;
};

/// True for the addresses an opener may hand on: "http://", "https://" (with a host) or
/// "mailto:" (with a recipient), the scheme in any case, and no whitespace or control
/// characters anywhere, so the address cannot smuggle a second argument or a line into the
/// program that opens it.
[[nodiscard]] bool isOpenableAddress(std::string_view address);

} // namespace engine
