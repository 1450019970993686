#include "engine/core/log.hpp"

#include <algorithm>
#include <cstdio>

#include "engine/core/terminal_text.hpp"

namespace engine {

void Log::write(LogLevel level, std::string_view text) {
    LogLine line{level, std::string(text), level == LogLevel::Debug && !enabled_};
    if (echo_ && !line.dropped) {
        // Lines quote files and names that may hold anything.
        const std::string shown = escaped(text);
        std::fprintf(stderr, "%s%s\n", level == LogLevel::Error ? "error: " : "", shown.c_str());
    }
    for (const auto& [id, sink] : sinks_)
        sink(line);
    if (recording_) lines_.push_back(std::move(line));
}

int Log::addSink(Sink sink) {
    const int id = nextSinkId_++;
    sinks_.emplace_back(id, std::move(sink));
    return id;
}

void Log::removeSink(int id) {
    std::erase_if(sinks_, [id](const auto& entry) { return entry.first == id; });
}

} // namespace engine
