// The best-score stream decoder on arbitrary bytes. It must return, never throw or read
// outside the input; a score it reads must survive being written and read again.
#include "fuzz_support.hpp"

#include "scoring/nrbf.hpp"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace nrbf = scoring::nrbf;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto bytes = std::as_bytes(std::span(data, size));
    nrbf::DecodeResult result;
    try {
        result = nrbf::decodeBestScore(bytes);
    } catch (const std::exception& e) {
        fuzz::unexpected("decodeBestScore", e);
    }

    switch (result.kind) {
    case nrbf::DecodeKind::Score: {
        const nrbf::DecodeResult again = nrbf::decodeBestScore(nrbf::encodeBestScore(result.score));
        if (again != nrbf::DecodeResult::ofScore(result.score)) {
            fuzz::finding("score " + std::to_string(result.score) +
                          " does not survive encode and decode: got " +
                          std::string(nrbf::toString(again.kind)) + " " + again.message);
        }
        break;
    }
    case nrbf::DecodeKind::Error:
        if (result.message.empty()) fuzz::finding("an error without a message");
        break;
    case nrbf::DecodeKind::NullRoot:
    case nrbf::DecodeKind::OtherRootType:
        break;
    }
    return 0;
}
