#pragma once
// Samples read from a file as they are played, so that a long sound (the music) is never
// held in memory whole: the mixer reads one block ahead at a time (mixer.hpp).
//
// The file stays open while the samples are shared: an entry replaced or removed meanwhile
// (the sound cache writes by renaming) goes on being read as it was opened. A read that
// fails gives silence for what it could not read.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>

#include "engine/storage/file_descriptor.hpp"

namespace engine {

class StreamedSamples {
public:
    /// `values` 16-bit samples (this machine's byte order) from `offset` bytes into `file`;
    /// null when it cannot be opened.
    static std::shared_ptr<const StreamedSamples> open(const std::filesystem::path& file,
                                                       std::uint64_t offset, std::size_t values);

    [[nodiscard]] std::size_t size() const { return values_; }
    /// Copies samples [at, at + count) into `out`; zeros for any it cannot read. Allocates
    /// nothing and may run on any thread.
    void read(std::size_t at, std::int16_t* out, std::size_t count) const;

private:
    StreamedSamples(FileDescriptor file, std::uint64_t offset, std::size_t values)
        : file_(std::move(file)), offset_(offset), values_(values) {}

    FileDescriptor file_;
    std::uint64_t offset_ = 0;
    std::size_t values_ = 0;
};

} // namespace engine
