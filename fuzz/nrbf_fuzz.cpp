// The best-score stream decoder on arbitrary bytes. It must return, never throw or read
// outside the input; a score it reads must survive being written and read again.
// `quorbel saves` prints any stream, and nothing of it reaches the terminal as a control
// character.
#include "fuzz_support.hpp"

#include "app/saves_command.hpp"
#include "game/scoring/nrbf.hpp"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <sstream>
#include <string>
#include <string_view>

namespace nrbf = scoring::nrbf;

namespace {

void print(std::string_view bytes) {
    static const fuzz::ScratchFolder data;
    static const bool made = std::filesystem::create_directory(data.path() / "saves");
    static_cast<void>(made);
    fuzz::writeFile(data.path() / "saves" / "bsdat.dat", bytes);
    std::ostringstream out;
    fuzz::noThrow("printSaves", [&] { return quorbel::app::printSaves(data.path(), out); });
    fuzz::checkPrintable(out.str(), "quorbel saves");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    print(std::string_view(reinterpret_cast<const char*>(data), size));
    const auto bytes = std::as_bytes(std::span(data, size));
    const nrbf::DecodeResult result =
        fuzz::noThrow("decodeBestScore", [&] { return nrbf::decodeBestScore(bytes); });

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
