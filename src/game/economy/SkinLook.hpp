#pragma once
// Puts the skin in use (keys::kSkinInUse, read when the scene starts) on the puzzle's
// cells: the tray's pieces take the skin's cell picture and tint, the board's placed
// cells and the aiming preview its tint. Applied every frame, since pieces grow new cells
// as they are dealt; only what differs is written, so steady frames allocate nothing.
#include <vector>

#include "engine/core/component.hpp"
#include "engine/ui/ui_graphics.hpp"
#include "game/board/Grid.hpp"
#include "game/board/ShapeStorage.hpp"
#include "game/economy/SkinSet.hpp"

namespace quorbel {

class SkinLook : public engine::Component {
public:
    engine::Ref<SkinSet> skins;
    engine::Ref<Grid> grid;
    engine::Ref<ShapeStorage> shapeStorage;

    void onStart() override;
    void onUpdate() override;

    [[nodiscard]] int skinInUse() const { return skin_; }

private:
    int skin_ = 0;
};

} // namespace quorbel
