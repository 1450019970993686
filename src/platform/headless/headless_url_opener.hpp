#pragma once
// The headless URL opener: it opens nothing and remembers what it was asked to open.
#include <string>
#include <vector>

#include "engine/services/url_opener.hpp"

namespace engine {

/// Records every address it is asked to open, in order, and opens nothing.
class HeadlessUrlOpener final : public UrlOpenerBackend {
public:
    void open(const std::string& address) override { opened_.push_back(address); }
    [[nodiscard]] const std::vector<std::string>& opened() const { return opened_; }
    void clear() { opened_.clear(); }

private:
    std::vector<std::string> opened_;
};

/// The opener's backend when it is the headless one (tests, traces), else nullptr.
[[nodiscard]] inline HeadlessUrlOpener* headlessOpener(UrlOpener& opener) {
    return dynamic_cast<HeadlessUrlOpener*>(&opener.backend());
}

} // namespace engine
