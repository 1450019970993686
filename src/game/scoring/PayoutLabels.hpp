#pragma once
// The game-over popup's paying buttons say what they pay: the run's coins twice over on
// the double button, once on the collect button; once the run has paid they say so.
#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/component.hpp"
#include "engine/ui/ui_graphics.hpp"
#include "game/scoring/Scores.hpp"

namespace quorbel {

class PayoutLabels : public engine::Component {
public:
    engine::Ref<Scores> scores;
    engine::Ref<engine::TextLabel> doubleLabel;
    engine::Ref<engine::TextLabel> collectLabel;

    void onUpdate() override;

private:
    std::optional<std::int32_t> shown_;
    bool shownPaid_ = false;
};

} // namespace quorbel
