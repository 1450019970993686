#pragma once
// The ten global events through which the board, the pieces, the tray, the score keeper
// and the displays talk during a turn. Each exists once for the whole run: created
// empty at start, never reset, surviving every scene load. Listeners subscribe when
// their component is activated (or started) and unsubscribe when it is deactivated,
// so after a reload only the new scene's components listen.
//
// One successful placement raises, inside the raise of CheckIfShapeCanBePlaced:
// SetShapeInactive or RequestNewShapes; ShowCongratulationWrittings (two or more
// lines); ShowBonusScreen (a colour vanished); AddScores, during which
// UpdateSquareColor (theme change) comes before UpdateBestScoreBar; last GameOver.
// A refused drop raises only MoveShapeToStartPosition.
#include <cstdint>

#include "engine/core/component.hpp"
#include "engine/core/event.hpp"
#include "game/events/Config.hpp"

namespace quorbel {

class GameEvents : public engine::Component {
public:
    /// No piece that still shows cells fits anywhere; the flag is always false.
    static inline engine::Event<bool> GameOver;
    /// Points one placement earned (lines x 20, colour bonus, flat placement points).
    static inline engine::Event<std::int32_t> AddScores;
    /// A piece's drag ended.
    static inline engine::Event<> CheckIfShapeCanBePlaced;
    /// The drop was refused: every piece goes back to its start position.
    static inline engine::Event<> MoveShapeToStartPosition;
    /// The last tray piece was placed: deal new shapes.
    static inline engine::Event<> RequestNewShapes;
    /// A piece was placed and others remain: the placed one hides its cells.
    static inline engine::Event<> SetShapeInactive;
    /// The current score, then the best score.
    static inline engine::Event<std::int32_t, std::int32_t> UpdateBestScoreBar;
    /// The colour theme moved on to this colour.
    static inline engine::Event<Config::SquareColor> UpdateSquareColor;
    /// One placement completed two or more lines.
    static inline engine::Event<> ShowCongratulationWrittings;
    /// A clearing removed the last squares of this (earlier theme's) colour.
    static inline engine::Event<Config::SquareColor> ShowBonusScreen;
};

} // namespace quorbel
