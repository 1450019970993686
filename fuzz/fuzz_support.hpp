#pragma once
// What the fuzz targets share: reporting a finding, and a scratch folder per process.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <system_error>
#include <typeinfo>

#include <unistd.h>

namespace fuzz {

/// A property the reader must keep does not hold: say which, then stop so that libFuzzer
/// keeps the input as a crash.
[[noreturn]] inline void finding(std::string_view what) {
    std::fprintf(stderr, "\n==== fuzz finding: %.*s\n", static_cast<int>(what.size()), what.data());
    std::abort();
}

/// An exception that is not the reader's documented way of failing.
[[noreturn]] inline void unexpected(std::string_view step, const std::exception& e) {
    finding(std::string(step) + " threw " + typeid(e).name() + ": " + e.what());
}

/// What `body` returns; any exception it throws is a finding of `step`.
template <class Body> auto noThrow(std::string_view step, Body&& body) -> decltype(body()) {
    try {
        return body();
    } catch (const std::exception& e) {
        unexpected(step, e);
    }
}

/// What a command prints for the terminal: lines of UTF-8 text, with no control character
/// (C0 but the line break, DEL, C1) that a terminal would act on.
inline void checkPrintable(std::string_view output, std::string_view step) {
    std::size_t i = 0;
    const auto fail = [&](std::string_view what) {
        finding(std::string(step) + " printed " + std::string(what) + " at byte " +
                std::to_string(i) + ":\n" + std::string(output));
    };
    while (i < output.size()) {
        const auto lead = static_cast<unsigned char>(output[i]);
        std::size_t length = 1;
        std::uint32_t point = lead;
        if (lead >= 0x80) {
            length = lead >= 0xf8 ? 0 : lead >= 0xf0 ? 4 : lead >= 0xe0 ? 3 : lead >= 0xc0 ? 2 : 0;
            if (length == 0 || i + length > output.size()) fail("a byte that is not UTF-8");
            point = lead & (0x7fu >> length);
            for (std::size_t k = 1; k < length; ++k) {
                const auto next = static_cast<unsigned char>(output[i + k]);
                if ((next & 0xc0) != 0x80) fail("a byte that is not UTF-8");
                point = (point << 6) | (next & 0x3fu);
            }
            const std::uint32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
            if (point < least[length] || point > 0x10ffff || (point >= 0xd800 && point <= 0xdfff))
                fail("a byte that is not UTF-8");
        }
        if ((point < 0x20 && point != '\n') || (point >= 0x7f && point <= 0x9f))
            fail("control character " + std::to_string(point));
        i += length;
    }
}

/// An empty folder in memory (/dev/shm) where there is one, else under the system temporary
/// folder, named after the process so that parallel fuzzing processes never share it;
/// removed with its content at exit. Rewriting a file per input is much cheaper in memory.
class ScratchFolder {
public:
    ScratchFolder() {
        std::error_code ec;
        const std::filesystem::path shm = "/dev/shm";
        const std::filesystem::path base =
            std::filesystem::is_directory(shm, ec) && ::access(shm.c_str(), W_OK) == 0
                ? shm
                : std::filesystem::temp_directory_path();
        path_ = base / ("quorbel-fuzz-" + std::to_string(::getpid()));
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~ScratchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    [[nodiscard]] const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

/// Replaces the content of `file`; a failure here is the machine's, not the reader's.
inline void writeFile(const std::filesystem::path& file, std::string_view bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
        std::fprintf(stderr, "cannot write %s\n", file.c_str());
        std::exit(2);
    }
}

} // namespace fuzz
