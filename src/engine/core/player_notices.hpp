#pragma once
// Short texts for the player about the game's own state ("your progress cannot be saved"),
// as opposed to the log, which is for whoever reads the terminal. The window shows the
// front one over the game until it is tapped away or showSeconds of real time have passed;
// the next one follows. Headless, nobody shows them: the error log has said the same.
#include <deque>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class PlayerNotices {
public:
    static constexpr double showSeconds = 8.0;

    /// Queues `text`, unless it is already waiting or showing.
    void post(std::string_view text);
    /// Called every frame with the real time: retires the front notice when its time is up.
    void update(double realNow);
    /// The notice to show now, or nullptr.
    [[nodiscard]] const std::string* current() const {
        return queue_.empty() ? nullptr : &queue_.front();
    }
    void dismiss();
    /// The real time the front notice is retired at; nullopt without one. A notice not yet
    /// timed (posted since the last update) gives `realNow`.
    [[nodiscard]] std::optional<double> nextChange(double realNow) const {
        if (queue_.empty()) return std::nullopt;
        return frontSince_ ? *frontSince_ + showSeconds : realNow;
    }

private:
    std::deque<std::string> queue_;
    std::optional<double> frontSince_;
};

} // namespace engine
