#pragma once
// The best-score bar: shows the best score and, as the bar's fill, how far the running
// score has come towards it.
#include <cstdint>

#include "engine/core/component.hpp"
#include "engine/ui/ui_graphics.hpp"

namespace quorbel {

class BestScoreBar : public engine::Component {
public:
    engine::Ref<engine::Image> fillInImage;
    engine::Ref<engine::TextLabel> bestScoreText;

    void onEnable() override;
    void onDisable() override;

private:
    void UpdateBestScoreBar(std::int32_t currentScore, std::int32_t bestScore);
};

} // namespace quorbel
