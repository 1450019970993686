#include "platform/desktop/desktop_url_opener.hpp"

#include <nlohmann/json.hpp>

namespace engine {

namespace {

/// The address as a JSON string for the log: quotes, controls and broken UTF-8 stay visible
/// as escapes instead of breaking the line.
std::string shown(const std::string& address) {
    return nlohmann::json(address).dump(-1, ' ', true, nlohmann::json::error_handler_t::replace);
}

} // namespace

DesktopUrlOpener::DesktopUrlOpener(Log& log, ChildProcesses children)
    : log_(log), children_(std::move(children)) {}

void DesktopUrlOpener::open(const std::string& address) {
    if (!isOpenableAddress(address)) {
        log_.error("url opener: refused " + shown(address) +
                   ": only http://, https:// and mailto: addresses are opened");
        children_.reap();
        return;
    }
    if (const auto error = children_.start(program, {address})) {
        log_.error("url opener: " + *error + " for " + shown(address));
    }
}

} // namespace engine
