#include "engine/audio/streamed_samples.hpp"

#include <algorithm>
#include <cerrno>

#include <fcntl.h>

namespace engine {

std::shared_ptr<const StreamedSamples>
StreamedSamples::open(const std::filesystem::path& file, std::uint64_t offset, std::size_t values) {
    FileDescriptor fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC));
    if (!fd.valid()) return nullptr;
    return std::shared_ptr<const StreamedSamples>(
        new StreamedSamples(std::move(fd), offset, values));
}

void StreamedSamples::read(std::size_t at, std::int16_t* out, std::size_t count) const {
    count = std::min(count, values_ - std::min(at, values_));
    auto* bytes = reinterpret_cast<char*>(out);
    const std::size_t wanted = count * sizeof(std::int16_t);
    std::size_t done = 0;
    while (done < wanted) {
        const auto from = static_cast<off_t>(offset_ + at * sizeof(std::int16_t) + done);
        const ssize_t got = ::pread(file_.get(), bytes + done, wanted - done, from);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) break;
        done += static_cast<std::size_t>(got);
    }
    std::fill(bytes + done - done % sizeof(std::int16_t), bytes + wanted, char{0});
}

} // namespace engine
