#include "app/session_recorder.hpp"

#include "app/replay.hpp"
#include "engine/ui/canvas.hpp"

namespace quorbel::app {

using Kind = ScriptCommand::Kind;

SessionRecorder::SessionRecorder(engine::Engine& engine, std::ostream& out, const Start& start,
                                 std::optional<quorbel::daily::Date> dailyDate)
    : InputFeed(engine), out_(out), firstFrame_(engine.time().frameCount) {
    for (std::size_t at = 0; at < start.comment.size();) {
        const std::size_t end = std::min(start.comment.find('\n', at), start.comment.size());
        writeLine("# " + start.comment.substr(at, end - at));
        at = end + 1;
    }
    writeLine("seed " + std::to_string(start.seed));
    writeLine("scene " + start.scene);
    if (dailyDate) writeLine("date " + quorbel::daily::formatDate(*dailyDate));
    engine.wentToBackground.subscribe<&SessionRecorder::wentToBackground>(*this);
}

SessionRecorder::~SessionRecorder() {
    engine().wentToBackground.unsubscribe<&SessionRecorder::wentToBackground>(*this);
    finish();
}

void SessionRecorder::wentToBackground() {
    ScriptCommand c;
    c.kind = Kind::Background;
    add(c);
}

void SessionRecorder::setScreen(engine::Screen screen) {
    ScriptCommand c;
    c.kind = Kind::Screen;
    c.width = screen.width;
    c.height = screen.height;
    c.insets = {screen.safe.top, screen.safe.right, screen.safe.bottom, screen.safe.left};
    add(c);
    InputFeed::setScreen(screen);
}

void SessionRecorder::press(engine::Vec2 screen) {
    InputFeed::press(recordPoint(Kind::Press, screen));
}
void SessionRecorder::move(engine::Vec2 screen) {
    InputFeed::move(recordPoint(Kind::Move, screen));
}
void SessionRecorder::release(engine::Vec2 screen) {
    InputFeed::release(recordPoint(Kind::Release, screen));
}

void SessionRecorder::key(engine::Key key, bool down) {
    ScriptCommand c;
    c.kind = down ? Kind::KeyDown : Kind::KeyUp;
    c.text = std::string(engine::keyName(key));
    add(c);
    InputFeed::key(key, down);
}

// The base class is asked first, unlike for the other inputs, because only its answer tells
// whether there is something to record.
bool SessionRecorder::closeAd() {
    if (!InputFeed::closeAd()) return false; // nothing changed: nothing to replay
    ScriptCommand c;
    c.kind = Kind::CloseAd;
    add(c);
    return true;
}

// The engine gets the returned point and not the original one: it comes from the rounded
// coordinates by the same conversion the replay uses.
engine::Vec2 SessionRecorder::recordPoint(Kind kind, engine::Vec2 screen) {
    const engine::Vec3 world = engine().system<engine::Display>().camera().screenToWorld(screen);
    ScriptCommand c;
    c.kind = kind;
    c.x = scriptCoordinate(world.x / engine::Canvas::kWorldScale);
    c.y = scriptCoordinate(world.y / engine::Canvas::kWorldScale);
    add(c);
    return screenOfCanvas(engine(), c.x, c.y);
}

void SessionRecorder::add(ScriptCommand command) {
    // The number of the frame about to run, counted from 1: with no frame run since the start this
    // is 1, after four frames it is 5.
    const std::uint64_t frame = engine().time().frameCount - firstFrame_ + 1;
    if (frame != pendingFrame_) writePending();
    pendingFrame_ = frame;
    pending_.push_back(std::move(command));
}

void SessionRecorder::writePending() {
    if (pending_.empty()) return;
    // With written_ at 0 and input for frame 5 this writes "frames 4"; the input line below then
    // advances the fifth frame and written_ becomes 5.
    if (pendingFrame_ - 1 > written_) {
        writeLine("frames " + std::to_string(pendingFrame_ - 1 - written_));
        written_ = pendingFrame_ - 1;
    }
    // A screen change before the frame's first input takes no frame: a line of its own.
    // Whatever follows the first input shares one line, which advances the frame.
    std::size_t first = 0;
    while (first < pending_.size() && pending_[first].kind == Kind::Screen)
        writeLine(formatCommand(pending_[first++]));
    // Skipped when only screen changes were waiting. written_ then stays one short of
    // pendingFrame_, and that frame is counted in a later `frames` line.
    if (first < pending_.size()) {
        std::string line;
        for (std::size_t i = first; i < pending_.size(); ++i)
            line += (i > first ? "; " : "") + formatCommand(pending_[i]);
        writeLine(line);
        written_ = pendingFrame_;
    }
    pending_.clear();
}

void SessionRecorder::catchUp() {
    const std::uint64_t ran = engine().time().frameCount - firstFrame_;
    // Input whose frame has not run yet stays in pending_. With 4 frames run and input waiting for
    // frame 5, the script is brought up to 4, and writePending later finds no gap to fill.
    if (pendingFrame_ <= ran) writePending();
    if (ran > written_) {
        writeLine("frames " + std::to_string(ran - written_));
        written_ = ran;
    }
}

void SessionRecorder::snapshot() {
    catchUp();
    writeLine("snapshot");
}

void SessionRecorder::finish() {
    catchUp();
    // Input given after the last frame (with the window's close) never reached the game.
    pending_.clear();
}

void SessionRecorder::writeLine(const std::string& line) {
    out_ << line << '\n';
    out_.flush();
}

} // namespace quorbel::app
