#pragma once
// Saved texts as the commands print them: in double quotes, with quotes, backslashes and
// line breaks escaped, so that a text ending in a blank or holding a line break shows.
#include <string>
#include <string_view>

namespace quorbel::app {

[[nodiscard]] inline std::string quoted(std::string_view text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') out += '\\';
        if (c == '\n') {
            out += "\\n";
            continue;
        }
        out += c;
    }
    return out + "\"";
}

} // namespace quorbel::app
