#include "engine/core/player_notices.hpp"

#include <algorithm>

namespace engine {

void PlayerNotices::post(std::string_view text) {
    if (std::find(queue_.begin(), queue_.end(), text) != queue_.end()) return;
    queue_.emplace_back(text);
}

void PlayerNotices::update(double realNow) {
    if (queue_.empty()) return;
    if (!frontSince_) {
        frontSince_ = realNow;
    } else if (realNow - *frontSince_ >= showSeconds) {
        dismiss();
        if (!queue_.empty()) frontSince_ = realNow;
    }
}

void PlayerNotices::dismiss() {
    if (queue_.empty()) return;
    queue_.pop_front();
    frontSince_.reset();
}

} // namespace engine
