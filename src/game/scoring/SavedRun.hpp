#pragma once
// A run in progress as it is kept between sessions: the board's colours, the tray's
// pieces, the score, the colour theme, and where the shared random generator stands, so
// that a restored run deals the same pieces from there on. Written as one JSON document
// (format "quorbel-run"); reading checks every field and says which one is wrong.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/core/random.hpp"
#include "game/events/Config.hpp"

namespace quorbel {

struct SavedRun {
    static constexpr std::string_view formatName = "quorbel-run";
    static constexpr int formatVersion = 1;
    /// No coordinate of a piece's place lies farther from its canvas's centre: a drag
    /// takes a piece no farther than the screen's edge and its offset above the finger.
    static constexpr float farthestPlace = 100000;

    /// One piece of the tray: its shape's asset, whether its cells show (a placed piece's
    /// do not), and where it stands; a piece once dragged keeps the anchors the drag gave it.
    struct Piece {
        std::string shape;
        bool shown = true;
        engine::Vec3 position{};
        engine::Vec2 anchorMin{0.5f, 0.5f};
        engine::Vec2 anchorMax{0.5f, 0.5f};
        engine::Vec2 pivot{0.5f, 0.5f};
        friend bool operator==(const Piece&, const Piece&) = default;
    };

    std::int32_t score = 0;
    /// The run beat the best score at some point.
    bool newBest = false;
    /// The colour of each board square in index order; NotSet is a free square.
    std::array<Config::SquareColor, 81> board{};
    /// The colour newly placed cells get.
    Config::SquareColor placeColor = Config::SquareColor::NotSet;
    /// The colour theme: the score at which it moves on, its colour and the next one.
    std::int32_t themeThreshold = 10;
    Config::SquareColor themeColor = Config::SquareColor::NotSet;
    Config::SquareColor themeNext = Config::SquareColor::NotSet;
    std::vector<Piece> pieces;
    engine::Random::State random;

    friend bool operator==(const SavedRun& a, const SavedRun& b) {
        return a.score == b.score && a.newBest == b.newBest && a.board == b.board &&
               a.placeColor == b.placeColor && a.themeThreshold == b.themeThreshold &&
               a.themeColor == b.themeColor && a.themeNext == b.themeNext && a.pieces == b.pieces &&
               a.random.state == b.random.state && a.random.increment == b.random.increment;
    }
};

/// The document's text.
[[nodiscard]] std::string encodeRun(const SavedRun& run);

struct DecodedRun {
    std::optional<SavedRun> run;
    std::string damage; ///< why the text is not a run, when `run` is empty
};
/// Reads a document back; anything out of place (a missing field, a wrong type, an
/// unknown colour, 81 squares not being 81) is damage, and so is a value no game reaches:
/// a complete line on the board, a tray with every piece used, a theme waiting for a
/// score more than 10 beyond the run's, an anchor or pivot outside 0 to 1, a piece
/// placed far off the canvas.
[[nodiscard]] DecodedRun decodeRun(std::string_view text);

} // namespace quorbel
