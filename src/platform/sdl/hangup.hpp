#pragma once
// A closed terminal or a logout sends SIGHUP, whose default ends the process on the spot:
// no trace or recording finished, the preferences not written. While a window is open a
// hang-up ends it as SIGTERM and SIGINT do, which SDL turns into the quit event the loop
// ends on. Where SIGHUP is ignored (nohup) or has a handler of its own, or where nothing
// makes SIGTERM a quit, SIGHUP is left as it is.
namespace engine::sdl {

class HangupEndsLikeTerm {
public:
    /// Made once SDL's events run (SDL has its handler of SIGTERM in place); any number
    /// may live at once, the first installs and the last puts SIGHUP back as it was.
    HangupEndsLikeTerm();
    ~HangupEndsLikeTerm();
    HangupEndsLikeTerm(const HangupEndsLikeTerm&) = delete;
    HangupEndsLikeTerm& operator=(const HangupEndsLikeTerm&) = delete;
};

} // namespace engine::sdl
