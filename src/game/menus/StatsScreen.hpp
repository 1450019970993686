#pragma once
// The statistics screen: one row a count, a name on the left and its value on the right.
// Counts the game does not have (stars of the levels, the daily streaks) are left out,
// and the rows left over at the bottom are hidden, the card cut to those shown.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/ui/ui_graphics.hpp"

namespace quorbel {

class StatsScreen : public engine::Component {
public:
    /// The rows, top to bottom, each with a "Name" and a "Value" label among its children.
    std::vector<engine::Ref<engine::SceneObject>> rows;
    /// The card behind the rows, its pivot at its top: it is cut to the rows shown.
    engine::Ref<engine::SceneObject> card;
    float rowStep = 92;
    float cardPadding = 70; ///< above the first row and below the last, together

    void onStart() override;

    struct Row {
        std::string name;
        std::string value;
    };
    /// What the rows show now, in order.
    [[nodiscard]] std::vector<Row> lines();
};

/// "1 h 02 min", "4 min 05 s", "12 s".
[[nodiscard]] std::string playedTime(std::int64_t seconds);

} // namespace quorbel
