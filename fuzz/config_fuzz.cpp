// The settings files of the assets folder on arbitrary bytes: the outside links
// (config/links.json) and the advertisement settings (config/ads.json). The only way to
// fail is a LoadError; settings that load keep their documented limits.
#include "fuzz_support.hpp"

#include "engine/scene/scene_file.hpp"
#include "engine/services/ads.hpp"
#include "engine/services/url_opener.hpp"
#include "game/menus/RateMore.hpp"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

template <class Read> void read(std::string_view step, Read&& body) {
    try {
        body();
    } catch (const engine::LoadError&) {
        // the file's fault, reported as it should be
    } catch (const std::exception& e) {
        fuzz::unexpected(step, e);
    }
}

void checkLinks(const quorbel::LinkSettings& links) {
    for (const std::string* address : {&links.rateUrl, &links.moreUrl, &links.feedbackUrl})
        if (!engine::isOpenableAddress(*address))
            fuzz::finding("a link the URL opener refuses: " + *address);
}

void checkAds(const engine::AdSettings& ads) {
    if (!(ads.fillRate >= 0 && ads.fillRate <= 1) || !std::isfinite(ads.loadSeconds) ||
        ads.loadSeconds < 0 || !std::isfinite(ads.rewardedCloseAfterSeconds) ||
        ads.rewardedCloseAfterSeconds < 0)
        fuzz::finding("ad settings outside their ranges");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    read("links", [&] { checkLinks(quorbel::LinkSettings::parse(text, "config/links.json")); });
    read("ads", [&] { checkAds(engine::AdSettings::parse(text, "config/ads.json")); });
    return 0;
}
