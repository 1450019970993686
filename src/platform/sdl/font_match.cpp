#include "platform/sdl/font_match.hpp"

#include <memory>

#include <fontconfig/fontconfig.h>

namespace engine::sdl {

namespace {
struct FcDeleter {
    void operator()(FcConfig* p) const { FcConfigDestroy(p); }
    void operator()(FcPattern* p) const { FcPatternDestroy(p); }
};
using ConfigPtr = std::unique_ptr<FcConfig, FcDeleter>;
using PatternPtr = std::unique_ptr<FcPattern, FcDeleter>;
} // namespace

std::optional<std::filesystem::path> matchFont(const std::string& pattern) {
    const ConfigPtr config(FcInitLoadConfigAndFonts());
    if (!config) return std::nullopt;
    const PatternPtr wanted(FcNameParse(reinterpret_cast<const FcChar8*>(pattern.c_str())));
    if (!wanted) return std::nullopt;
    FcConfigSubstitute(config.get(), wanted.get(), FcMatchPattern);
    FcDefaultSubstitute(wanted.get());
    FcResult result = FcResultNoMatch;
    const PatternPtr match(FcFontMatch(config.get(), wanted.get(), &result));
    if (!match) return std::nullopt;
    FcChar8* file = nullptr;
    if (FcPatternGetString(match.get(), FC_FILE, 0, &file) != FcResultMatch || !file)
        return std::nullopt;
    return std::filesystem::path(reinterpret_cast<const char*>(file));
}

} // namespace engine::sdl
