#pragma once
// The trace of a run: one JSON object per line for every happening, in order, each with
// the frame number. Field names are stable; docs/scripts.md lists them.
//
//   {"frame":12,"type":"scene","name":"Game","index":0}
//   {"frame":80,"type":"event","name":"AddScores","args":[25]}
//   {"frame":80,"type":"sound","clip":"scoreAdd","source":"SfxManager"}
//   {"frame":80,"type":"log","level":"debug","text":"co phai day k","dropped":false}
//   {"frame":90,"type":"url","address":"https://..."}
//   {"frame":90,"type":"ad","kind":"interstitial","unit":"..."}
//   {"frame":3,"type":"reminder","title":"...","text":"...","channel":"channel_id","fireTime":"..."}
//   {"frame":81,"type":"pref","key":"ScoreCa","valueType":"int","value":150}   (deleted:
//   "value":null)
//   {"frame":81,"type":"file","path":"saves/bsdat.dat"}
//   {"frame":99,"type":"snapshot","scene":{...}}
#include <fstream>
#include <memory>
#include <ostream>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/engine.hpp"

namespace quorbel::app {

class Trace {
public:
    /// Starts watching `engine`; lines go to `out` as they happen.
    Trace(engine::Engine& engine, std::ostream& out);
    ~Trace();
    Trace(const Trace&) = delete;
    Trace& operator=(const Trace&) = delete;

    void write(nlohmann::json line);
    /// A "snapshot" line: the active scene as snapshot() describes it.
    void writeSnapshot();

private:
    engine::Engine& engine_;
    std::ostream& out_;
    int logSink_ = 0;
};

/// Where a trace (or a script) goes: standard output for "-", else a file, emptied first.
class OutputTarget {
public:
    explicit OutputTarget(const std::string& where);
    /// nullptr when the file cannot be written.
    [[nodiscard]] std::ostream* stream() const { return out_; }

private:
    std::unique_ptr<std::ofstream> file_;
    std::ostream* out_ = nullptr;
};

/// A JSON description of the active scene: every active object by path with its
/// position, rect, text, picture and fill; the board's squares; the tray's pieces.
nlohmann::json snapshot(engine::Engine& engine);

} // namespace quorbel::app
