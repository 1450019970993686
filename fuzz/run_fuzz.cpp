// The saved run's reader on arbitrary bytes. It must give a run or a reason, never throw;
// a run it accepts must be written and read back as the same run, and writing that run
// again must give the very same text.
#include "fuzz_support.hpp"

#include "game/scoring/SavedRun.hpp"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const quorbel::DecodedRun first =
        fuzz::noThrow("decodeRun", [&] { return quorbel::decodeRun(bytes); });
    if (!first.run) {
        if (first.damage.empty()) fuzz::finding("a refused run gave no reason");
        return 0;
    }
    const std::string written =
        fuzz::noThrow("encodeRun", [&] { return quorbel::encodeRun(*first.run); });
    const quorbel::DecodedRun second =
        fuzz::noThrow("decodeRun of the written run", [&] { return quorbel::decodeRun(written); });
    if (!second.run) fuzz::finding("a written run does not read back (" + second.damage + ")");
    // Floats compare as values: a NaN position would make the run unequal to itself, and
    // the reader refuses what JSON cannot hold anyway.
    if (!(*second.run == *first.run)) fuzz::finding("the run changes across writing:\n" + written);
    if (quorbel::encodeRun(*second.run) != written)
        fuzz::finding("writing the run read back gives other text:\n" + written);
    return 0;
}
