#include "game/scoring/SavedRun.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/core/saturating.hpp"
#include "engine/storage/data_file_parse.hpp"
#include "game/board/BoardRules.hpp"
#include "game/board/SquareTextureData.hpp"

namespace quorbel {

namespace {

using Json = nlohmann::json;
using Color = Config::SquareColor;

/// Thrown while decoding; the text names the field.
struct Damage : std::runtime_error {
    using std::runtime_error::runtime_error;
};

Json vec(engine::Vec2 v) {
    return Json::array({v.x, v.y});
}
Json vec(engine::Vec3 v) {
    return Json::array({v.x, v.y, v.z});
}

const Json& member(const Json& object, const char* key, const std::string& where) {
    const auto it = object.find(key);
    if (it == object.end()) throw Damage(where + "\"" + key + "\" is missing");
    return *it;
}

std::int32_t int32(const Json& object, const char* key, const std::string& where = {}) {
    const Json& v = member(object, key, where);
    if (!v.is_number_integer()) throw Damage(where + "\"" + key + "\" is not an integer");
    const bool fits = v.is_number_unsigned()
                          ? v.get<std::uint64_t>() <= std::numeric_limits<std::int32_t>::max()
                          : v.get<std::int64_t>() >= 0 &&
                                v.get<std::int64_t>() <= std::numeric_limits<std::int32_t>::max();
    if (!fits) throw Damage(where + "\"" + key + "\" is out of range");
    return static_cast<std::int32_t>(v.get<std::int64_t>());
}

std::uint64_t uint64(const Json& object, const char* key, const std::string& where) {
    const Json& v = member(object, key, where);
    if (!v.is_number_unsigned() && !(v.is_number_integer() && v.get<std::int64_t>() >= 0))
        throw Damage(where + "\"" + key + "\" is not a whole number");
    return v.get<std::uint64_t>();
}

bool boolean(const Json& object, const char* key, const std::string& where = {}) {
    const Json& v = member(object, key, where);
    if (!v.is_boolean()) throw Damage(where + "\"" + key + "\" is not true or false");
    return v.get<bool>();
}

Color colorFrom(const Json& v, const std::string& what) {
    if (v.is_string())
        for (const auto& [color, name] : engine::EnumNames<Color>::values)
            if (name == v.get_ref<const std::string&>()) return color;
    throw Damage(what + " is not a colour name");
}

Color color(const Json& object, const char* key, const std::string& where = {}) {
    return colorFrom(member(object, key, where), where + "\"" + key + "\"");
}

template <std::size_t N>
std::array<float, N> floats(const Json& object, const char* key, const std::string& where) {
    const Json& v = member(object, key, where);
    if (!v.is_array() || v.size() != N)
        throw Damage(where + "\"" + key + "\" is not a list of " + std::to_string(N) + " numbers");
    std::array<float, N> out{};
    for (std::size_t i = 0; i < N; ++i) {
        if (!v[i].is_number()) throw Damage(where + "\"" + key + "\" holds something not a number");
        out[i] = v[i].get<float>();
        // A number beyond a float (1e39) would be written back as null.
        if (!std::isfinite(out[i]))
            throw Damage(where + "\"" + key + "\" holds a number out of range");
    }
    return out;
}

/// Anchors and pivots are fractions of a rectangle.
engine::Vec2 fractions(const Json& object, const char* key, const std::string& where) {
    const auto f = floats<2>(object, key, where);
    for (float v : f)
        if (v < 0 || v > 1) throw Damage(where + "\"" + key + "\" lies outside 0 to 1");
    return {f[0], f[1]};
}

engine::Vec3 place(const Json& object, const char* key, const std::string& where) {
    const auto f = floats<3>(object, key, where);
    for (float v : f)
        if (std::abs(v) > SavedRun::farthestPlace)
            throw Damage(where + "\"" + key + "\" lies farther than any drag takes a piece");
    return {f[0], f[1], f[2]};
}

/// A board the game left: it clears every complete line as soon as one is made.
void checkBoard(const std::array<Color, 81>& squares) {
    quorbel::board::BoardMask occupied;
    for (std::size_t i = 0; i < squares.size(); ++i)
        if (squares[i] != Color::NotSet) occupied.set(static_cast<int>(i));
    if (quorbel::board::completedLines(occupied) != 0)
        throw Damage("\"board\" holds a complete row, column or block, which the board clears");
}

SavedRun decode(const Json& doc) {
    SavedRun run;
    run.score = int32(doc, "score");
    run.newBest = boolean(doc, "newBest");
    const Json& board = member(doc, "board", {});
    if (!board.is_array() || board.size() != run.board.size())
        throw Damage("\"board\" is not a list of 81 colours");
    for (std::size_t i = 0; i < run.board.size(); ++i)
        run.board[i] = colorFrom(board[i], "square " + std::to_string(i) + " of \"board\"");
    checkBoard(run.board);
    run.placeColor = color(doc, "placeColor");
    const Json& theme = member(doc, "theme", {});
    if (!theme.is_object()) throw Damage("\"theme\" is not an object");
    run.themeThreshold = int32(theme, "threshold", "theme: ");
    // The theme starts waiting for 10 points and, at each step, for 10 more than the score.
    if (run.themeThreshold < SquareTextureData::kStartThreshold ||
        run.themeThreshold > engine::saturatingAdd(run.score, SquareTextureData::kStartThreshold))
        throw Damage("theme: \"threshold\" is out of reach of the score");
    run.themeColor = color(theme, "color", "theme: ");
    run.themeNext = color(theme, "next", "theme: ");
    const Json& pieces = member(doc, "pieces", {});
    if (!pieces.is_array() || pieces.empty()) throw Damage("\"pieces\" is not a list of pieces");
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        const Json& p = pieces[i];
        const std::string where = "piece " + std::to_string(i) + ": ";
        if (!p.is_object()) throw Damage(where + "not an object");
        SavedRun::Piece piece;
        const Json& shape = member(p, "shape", where);
        if (!shape.is_string() || shape.get_ref<const std::string&>().empty())
            throw Damage(where + "\"shape\" is not an asset path");
        piece.shape = shape.get<std::string>();
        piece.shown = boolean(p, "shown", where);
        piece.position = place(p, "position", where);
        piece.anchorMin = fractions(p, "anchorMin", where);
        piece.anchorMax = fractions(p, "anchorMax", where);
        piece.pivot = fractions(p, "pivot", where);
        run.pieces.push_back(std::move(piece));
    }
    const auto shown = [](const SavedRun::Piece& p) { return p.shown; };
    if (std::none_of(run.pieces.begin(), run.pieces.end(), shown))
        throw Damage("\"pieces\": every piece is used, and the tray deals new ones when the "
                     "last is placed");
    const Json& random = member(doc, "random", {});
    if (!random.is_object()) throw Damage("\"random\" is not an object");
    run.random.state = uint64(random, "state", "random: ");
    run.random.increment = uint64(random, "increment", "random: ");
    return run;
}

} // namespace

std::string encodeRun(const SavedRun& run) {
    Json board = Json::array();
    for (Color c : run.board)
        board.push_back(std::string(toString(c)));
    Json pieces = Json::array();
    for (const SavedRun::Piece& p : run.pieces)
        pieces.push_back({{"shape", p.shape},
                          {"shown", p.shown},
                          {"position", vec(p.position)},
                          {"anchorMin", vec(p.anchorMin)},
                          {"anchorMax", vec(p.anchorMax)},
                          {"pivot", vec(p.pivot)}});
    const Json doc = {
        {"format", SavedRun::formatName},
        {"version", SavedRun::formatVersion},
        {"score", run.score},
        {"newBest", run.newBest},
        {"board", std::move(board)},
        {"placeColor", std::string(toString(run.placeColor))},
        {"theme",
         {{"threshold", run.themeThreshold},
          {"color", std::string(toString(run.themeColor))},
          {"next", std::string(toString(run.themeNext))}}},
        {"pieces", std::move(pieces)},
        {"random", {{"state", run.random.state}, {"increment", run.random.increment}}},
    };
    return doc.dump(1) + "\n";
}

DecodedRun decodeRun(std::string_view text) {
    Json doc;
    if (auto damage =
            engine::parseDataFile(text, SavedRun::formatName, SavedRun::formatVersion, doc))
        return {std::nullopt, *damage};
    try {
        return {decode(doc), {}};
    } catch (const Damage& e) {
        return {std::nullopt, e.what()};
    } catch (const Json::exception& e) {
        return {std::nullopt, e.what()};
    }
}

} // namespace quorbel
