#include "engine/services/url_opener.hpp"

#include <array>
#include <cctype>

namespace engine {

UrlOpener::UrlOpener(Engine& engine) : backend_(engine.platform().makeUrlOpener()) {}

namespace {

bool startsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (std::tolower(c) != prefix[i]) return false;
    }
    return true;
}

} // namespace

bool isOpenableAddress(std::string_view address) {
    for (const char ch : address) {
        const auto c = static_cast<unsigned char>(ch);
        if (c <= 0x20 || c == 0x7f) return false; // controls, space and NUL
    }
    constexpr std::array<std::string_view, 3> schemes = {"http://", "https://", "mailto:"};
    for (const std::string_view scheme : schemes) {
        if (!startsWithNoCase(address, scheme)) continue;
        const std::string_view rest = address.substr(scheme.size());
        // Something must follow: a host for the web, a recipient for mail.
        return !rest.empty() && rest.front() != '/' && rest.front() != '?' && rest.front() != '#';
    }
    return false;
}

} // namespace engine
