#include "game/scoring/CountingLabel.hpp"

#include <charconv>
#include <cmath>
#include <optional>

#include "engine/core/scene_object.hpp"
#include "engine/engine.hpp"

namespace quorbel {

namespace {

std::optional<std::int64_t> plainNumber(const std::string& text) {
    std::int64_t value = 0;
    const char* end = text.data() + text.size();
    const auto [at, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc() || at != end || text.empty()) return std::nullopt;
    return value;
}

} // namespace

void CountingLabel::onCreate() {
    label_ = gameObject().getComponent<engine::TextLabel>();
}

bool CountingLabel::settled() const {
    const engine::TextLabel* label = label_.get();
    return !counting_ && (!label || label->text() == lastWritten_);
}

void CountingLabel::write(std::int64_t value) {
    lastWritten_ = std::to_string(value);
    label_->setText(lastWritten_);
}

void CountingLabel::onUpdate() {
    engine::TextLabel* label = label_.get();
    if (!label) return;
    if (label->text() != lastWritten_) {
        // Someone wrote a new value.
        const std::optional<std::int64_t> value = plainNumber(label->text());
        const std::int64_t shown = counting_ ? std::stoll(lastWritten_) : target_;
        if (!value || !known_ || *value <= shown || seconds <= 0) {
            known_ = value.has_value();
            target_ = value.value_or(0);
            counting_ = false;
            lastWritten_ = label->text();
            return;
        }
        from_ = shown;
        target_ = *value;
        elapsed_ = 0;
        counting_ = true;
    } else if (!counting_) {
        return;
    }
    elapsed_ += engine().time().unscaledDeltaTime;
    const double t = std::min(1.0, elapsed_ / seconds);
    const double eased = 1 - (1 - t) * (1 - t); // quick at first, settling at the end
    if (t >= 1) {
        counting_ = false;
        write(target_);
        return;
    }
    write(from_ +
          static_cast<std::int64_t>(std::floor(static_cast<double>(target_ - from_) * eased)));
}

} // namespace quorbel
