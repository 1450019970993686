#include "platform/sdl/svg_root.hpp"

#include <array>
#include <cctype>
#include <cmath>
#include <vector>

#include "engine/core/number_chars.hpp"

namespace engine::sdl {

namespace {

struct Attribute {
    std::string_view name, value; ///< the value without its quotes
    std::string_view whole;       ///< name="value" as written
};

/// The root's start tag split into its attributes; nullopt when there is no root or its
/// tag is not well formed.
struct RootTag {
    std::size_t begin = 0, end = 0; ///< "<svg" up to and without its ">" (or "/>")
    std::vector<Attribute> attributes;
};

bool space(char c) {
    return std::isspace(static_cast<unsigned char>(c)) != 0;
}

std::optional<RootTag> rootTag(std::string_view svg) {
    RootTag tag;
    std::size_t p = svg.find("<svg");
    while (p != std::string_view::npos && p + 4 < svg.size() && !space(svg[p + 4]) &&
           svg[p + 4] != '>' && svg[p + 4] != '/')
        p = svg.find("<svg", p + 4); // "<svgfoo" is another element
    if (p == std::string_view::npos) return std::nullopt;
    tag.begin = p;
    p += 4;
    for (;;) {
        while (p < svg.size() && space(svg[p]))
            ++p;
        if (p >= svg.size()) return std::nullopt;
        if (svg[p] == '>' || svg[p] == '/') break;
        const std::size_t nameAt = p;
        while (p < svg.size() && !space(svg[p]) && svg[p] != '=' && svg[p] != '>' && svg[p] != '/')
            ++p;
        const std::string_view name = svg.substr(nameAt, p - nameAt);
        while (p < svg.size() && space(svg[p]))
            ++p;
        if (name.empty() || p >= svg.size() || svg[p] != '=') return std::nullopt;
        ++p;
        while (p < svg.size() && space(svg[p]))
            ++p;
        if (p >= svg.size() || (svg[p] != '"' && svg[p] != '\'')) return std::nullopt;
        const std::size_t close = svg.find(svg[p], p + 1);
        if (close == std::string_view::npos) return std::nullopt;
        tag.attributes.push_back(
            {name, svg.substr(p + 1, close - p - 1), svg.substr(nameAt, close + 1 - nameAt)});
        p = close + 1;
    }
    tag.end = p;
    return tag;
}

/// A length without units (or in px) as a number.
std::optional<float> plainLength(std::string_view text) {
    float v = 0;
    const auto [end, ec] = fromChars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || !std::isfinite(v) || v <= 0) return std::nullopt;
    const std::string_view unit = text.substr(static_cast<std::size_t>(end - text.data()));
    if (!unit.empty() && unit != "px") return std::nullopt;
    return v;
}

std::string number(float v) {
    std::array<char, 32> text{};
    const auto [end, ec] = toChars(text.data(), text.data() + text.size(), v);
    return ec == std::errc() ? std::string(text.data(), end) : std::string("0");
}

} // namespace

std::string_view svgRootAttribute(std::string_view svg, std::string_view name) {
    if (const auto tag = rootTag(svg))
        for (const Attribute& a : tag->attributes)
            if (a.name == name) return a.value;
    return {};
}

std::optional<std::string> svgStretchedTo(std::string_view svg, int width, int height) {
    const auto tag = rootTag(svg);
    if (!tag || width <= 0 || height <= 0) return std::nullopt;
    std::string kept; // the root's other attributes, as written
    std::string_view ownWidth, ownHeight;
    bool viewBox = false;
    for (const Attribute& a : tag->attributes) {
        if (a.name == "width") {
            ownWidth = a.value;
        } else if (a.name == "height") {
            ownHeight = a.value;
        } else if (a.name != "preserveAspectRatio") {
            viewBox = viewBox || a.name == "viewBox";
            kept += ' ';
            kept += a.whole;
        }
    }
    if (!viewBox) {
        const auto w = plainLength(ownWidth), h = plainLength(ownHeight);
        if (!w || !h) return std::nullopt;
        kept += " viewBox=\"0 0 " + number(*w) + ' ' + number(*h) + '"';
    }
    std::string out(svg.substr(0, tag->begin));
    out += "<svg width=\"" + std::to_string(width) + "\" height=\"" + std::to_string(height) +
           "\" preserveAspectRatio=\"none\"";
    out += kept;
    out += svg.substr(tag->end);
    return out;
}

} // namespace engine::sdl
