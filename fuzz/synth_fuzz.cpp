// Sound descriptions of the synthesiser on arbitrary JSON text. A description is checked or
// refused with a SynthError, never anything else; a checked one that is cheap enough to
// render here gives exactly round(duration * rate) frames per channel.
#include "fuzz_support.hpp"

#include "engine/audio/synth.hpp"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace {

/// Seconds of sound rendered per input at most, over every channel: longer sounds are only
/// checked, so that each input stays fast.
constexpr double renderBudgetSeconds = 2;
constexpr int rate = 8000;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const nlohmann::json description = nlohmann::json::parse(text, nullptr, false);
    if (description.is_discarded()) return 0;

    std::optional<engine::Synth> synth;
    try {
        synth.emplace(description);
    } catch (const engine::SynthError& e) {
        if (std::string_view(e.what()).size() <= std::string_view("synth: ").size())
            fuzz::finding("refused without a reason");
        return 0;
    } catch (const std::exception& e) {
        fuzz::unexpected("checking the description", e);
    }
    if (synth->workSeconds() > engine::Synth::MaxWorkSeconds)
        fuzz::finding("a checked sound makes more than the synthesis limit");
    const double duration = synth->duration();
    if (!std::isfinite(duration) || duration <= 0) fuzz::finding("a checked sound lasts no time");
    if (duration * 2 > renderBudgetSeconds) return 0;
    for (const int channels : {1, 2}) {
        const engine::PcmBuffer pcm =
            fuzz::noThrow("render", [&] { return synth->render(rate, channels); });
        const auto frames = static_cast<std::size_t>(std::llround(duration * rate));
        if (pcm.channels != channels || pcm.sampleRate != rate || pcm.frames() != frames ||
            pcm.samples.size() != frames * static_cast<std::size_t>(channels))
            fuzz::finding("rendered " + std::to_string(pcm.samples.size()) + " samples for " +
                          std::to_string(frames) + " frames of " + std::to_string(channels));
    }
    return 0;
}
