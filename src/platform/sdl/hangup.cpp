#include "platform/sdl/hangup.hpp"

#include <cerrno>
#include <csignal>

namespace engine::sdl {

namespace {

int holders = 0; // the window's thread only
bool installed = false;
struct sigaction before {};

extern "C" void endLikeTerm(int) {
    const int saved = errno;
    // SDL's handler of SIGTERM only notes the quit for the next event poll; raise() may be
    // called from a handler.
    static_cast<void>(::raise(SIGTERM));
    errno = saved;
}

bool handledByAProgram(const struct sigaction& action) {
    if ((action.sa_flags & SA_SIGINFO) != 0) return true;
    return action.sa_handler != SIG_DFL && action.sa_handler != SIG_IGN;
}

} // namespace

HangupEndsLikeTerm::HangupEndsLikeTerm() {
    if (holders++ > 0) return;
    struct sigaction term {
    }, hangup{};
    if (::sigaction(SIGTERM, nullptr, &term) != 0 || !handledByAProgram(term)) return;
    if (::sigaction(SIGHUP, nullptr, &hangup) != 0 || (hangup.sa_flags & SA_SIGINFO) != 0 ||
        hangup.sa_handler != SIG_DFL)
        return;
    struct sigaction mine {};
    mine.sa_handler = endLikeTerm;
    sigemptyset(&mine.sa_mask);
    mine.sa_flags = SA_RESTART;
    installed = ::sigaction(SIGHUP, &mine, &before) == 0;
}

HangupEndsLikeTerm::~HangupEndsLikeTerm() {
    if (--holders > 0 || !installed) return;
    static_cast<void>(::sigaction(SIGHUP, &before, nullptr));
    installed = false;
}

} // namespace engine::sdl
