#pragma once
// Texts for the terminal: log lines, and saved texts as the commands print them. A file may
// hold any bytes, so nothing of it reaches the terminal as a control character: an escape sequence
// could rewrite what the screen shows, a carriage return overwrite the line. escaped() writes
// control characters (C0, DEL and C1) and bytes that are not UTF-8 as escapes; quotedText() also
// puts the text in double quotes, so that a text ending in a blank shows, and escapes quotes and
// backslashes.
#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

namespace terminal_text_detail {

/// The length of the well-formed UTF-8 sequence of two or more bytes at `at`, or 0.
[[nodiscard]] inline std::size_t utf8Length(std::string_view text, std::size_t at) {
    const auto byte = [&](std::size_t i) {
        return at + i < text.size() ? static_cast<unsigned char>(text[at + i]) : 0u;
    };
    const unsigned lead = byte(0);
    std::size_t length = 0;
    unsigned low = 0x80, high = 0xbf; // the range of the second byte
    if (lead >= 0xc2 && lead <= 0xdf) {
        length = 2;
    } else if (lead >= 0xe0 && lead <= 0xef) {
        length = 3;
        if (lead == 0xe0) low = 0xa0;  // no overlong forms
        if (lead == 0xed) high = 0x9f; // no surrogates
    } else if (lead >= 0xf0 && lead <= 0xf4) {
        length = 4;
        if (lead == 0xf0) low = 0x90;
        if (lead == 0xf4) high = 0x8f; // nothing past U+10FFFF
    } else {
        return 0;
    }
    if (byte(1) < low || byte(1) > high) return 0;
    for (std::size_t i = 2; i < length; ++i)
        if (byte(i) < 0x80 || byte(i) > 0xbf) return 0;
    return length;
}

} // namespace terminal_text_detail

/// `inQuotes`: quotes and backslashes are escaped too.
[[nodiscard]] inline std::string escaped(std::string_view text, bool inQuotes = false) {
    std::string out;
    const auto hex = [&out](std::string_view prefix, unsigned value) {
        static constexpr char digits[] = "0123456789abcdef";
        out += prefix;
        out += digits[(value >> 4) & 0xf];
        out += digits[value & 0xf];
    };
    for (std::size_t i = 0; i < text.size();) {
        const char c = text[i];
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x80) {
            const std::size_t length = terminal_text_detail::utf8Length(text, i);
            const auto second = length > 0 ? static_cast<unsigned char>(text[i + 1]) : 0u;
            if (length == 0) {
                hex("\\x", byte);
                i += 1;
            } else if (byte == 0xc2 && second <= 0x9f) {
                hex("\\u00", second); // U+0080 to U+009F, the second set of controls
                i += 2;
            } else {
                out.append(text.substr(i, length));
                i += length;
            }
            continue;
        }
        if (inQuotes && (c == '"' || c == '\\')) {
            out += '\\';
            out += c;
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c == '\t') {
            out += "\\t";
        } else if (byte < 0x20 || byte == 0x7f) {
            hex("\\x", byte);
        } else {
            out += c;
        }
        ++i;
    }
    return out;
}

/// At most the first `keep` bytes of `text`, cut on a character boundary: never half of a
/// UTF-8 sequence.
[[nodiscard]] inline std::string_view cutOnCharacter(std::string_view text, std::size_t keep) {
    if (text.size() <= keep) return text;
    while (keep > 0 && (static_cast<unsigned char>(text[keep]) & 0xc0u) == 0x80u)
        --keep;
    return text.substr(0, keep);
}

/// A text from a file as an error line echoes it: whole when short, else its start and its
/// length, so a line of megabytes never reaches the terminal.
[[nodiscard]] inline std::string excerpt(std::string_view text, std::size_t keep = 40) {
    if (text.size() <= keep) return std::string(text);
    return std::string(cutOnCharacter(text, keep)) + "... (" + std::to_string(text.size()) +
           " bytes)";
}

[[nodiscard]] inline std::string quotedText(std::string_view text) {
    return "\"" + escaped(text, true) + "\"";
}

} // namespace engine
