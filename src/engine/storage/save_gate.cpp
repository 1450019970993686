#include "engine/storage/save_gate.hpp"

namespace engine {

bool SaveGate::allows() {
    if (!check_) return true;
    const std::optional<std::string> why = check_();
    if (!why) {
        if (closed_)
            log_.debug("data folder: it is the one this game opened again; saving goes on");
        closed_ = false;
        return true;
    }
    if (!closed_)
        log_.errorToPlayer("data folder: " + *why +
                               "; nothing more is saved in this session (what changes is kept in "
                               "memory)",
                           "Your saved game was moved or removed\nWhat you do now will not be "
                           "saved");
    closed_ = true;
    return false;
}

} // namespace engine
