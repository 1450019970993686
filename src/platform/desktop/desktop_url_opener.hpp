#pragma once
// The desktop URL opener: runs `xdg-open <address>` without a shell and without waiting.
//
// Only addresses that pass isOpenableAddress are handed on; anything else is refused with
// an error-log line, so neither a file path, another scheme nor an option-like text ever
// reaches xdg-open. The address is xdg-open's one argument.
#include "engine/core/log.hpp"
#include "engine/services/url_opener.hpp"
#include "platform/desktop/child_process.hpp"

namespace engine {

class DesktopUrlOpener final : public UrlOpenerBackend {
public:
    static constexpr const char* program = "xdg-open";

    explicit DesktopUrlOpener(Log& log, ChildProcesses children = {});

    void open(const std::string& address) override;

    [[nodiscard]] ChildProcesses& children() { return children_; }

private:
    Log& log_;
    ChildProcesses children_;
};

} // namespace engine
