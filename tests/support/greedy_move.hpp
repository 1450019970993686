#pragma once
// The greedy player's next move on the scene's board, made as a finger makes it: a press
// on the piece, moves past the drag threshold and a release where the piece fits.
#include "app/autoplayer.hpp"
#include "game/board/Grid.hpp"
#include "support/pointer.hpp"

namespace testing_support {

/// False when no piece fits (or there is no board). Works with any fixture BasicPointer does.
template <class Fixture> bool playGreedyMove(Fixture& fixture) {
    quorbel::Grid* grid = quorbel::app::findBoard(fixture.engine());
    const auto drag = grid ? quorbel::app::planDrag(*grid) : std::nullopt;
    if (!drag) return false;
    BasicPointer<Fixture> pointer(fixture);
    pointer.press(pointer.canvasPoint(drag->from));
    for (const auto& at : quorbel::app::dragPath(*drag, 10))
        pointer.move(pointer.canvasPoint(at.at));
    pointer.release(pointer.canvasPoint(drag->to));
    fixture.step();
    return true;
}

} // namespace testing_support
