#pragma once
// The real "Game" scene with a piece held over the board as a finger holds it, and the
// aiming preview read off the board's squares.
#include <stdexcept>
#include <string>
#include <vector>

#include "support/puzzle_fixture.hpp"

namespace testing_support {

class AimingFixture : public PuzzleFixture {
public:
    /// Presses piece i and holds it with the pointer at the canvas point `to`.
    void holdAt(int i, engine::Vec2 to) {
        BasicPointer<PuzzleFixture> pointer(*this);
        const engine::Vec3 cell = piece(i).cells().front()->position();
        const engine::Vec2 from = pointer.canvasPoint(
            {cell.x / engine::Canvas::kWorldScale, cell.y / engine::Canvas::kWorldScale});
        const engine::Vec2 at = pointer.canvasPoint(to);
        pointer.press(from);
        for (int m = 1; m <= 6; ++m)
            pointer.move(from + (at - from) * (static_cast<float>(m) / 6));
        step(2); // the contacts of the cells' last place
        heldAt_ = at;
    }
    void letGo() {
        BasicPointer<PuzzleFixture> pointer(*this);
        pointer.release(heldAt_);
        step();
    }

    /// The part ("Piece" or "Lit") of the preview's overlay on a square.
    engine::SceneObject& overlay(int square, const char* part) {
        engine::SceneObject& s = *grid().squares().at(static_cast<std::size_t>(square));
        for (const auto& child : s.children())
            if (child->name() == "Preview")
                for (const auto& p : child->children())
                    if (p->name() == part) return *p;
        throw std::runtime_error("no preview on square " + std::to_string(square));
    }
    /// The squares whose overlay shows that part, smallest first.
    std::vector<int> showing(const char* part) {
        std::vector<int> out;
        for (int s = 0; s < 81; ++s)
            if (overlay(s, part).activeInHierarchy()) out.push_back(s);
        return out;
    }

private:
    engine::Vec2 heldAt_{};
};

} // namespace testing_support
