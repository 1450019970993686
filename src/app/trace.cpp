#include "app/trace.hpp"

#include <iostream>

#include <nlohmann/json.hpp>

#include "engine/audio/audio_clip.hpp"
#include "engine/audio/audio_system.hpp"
#include "engine/services/ads.hpp"
#include "engine/services/notifications.hpp"
#include "engine/services/url_opener.hpp"
#include "engine/ui/ui_graphics.hpp"
#include "game/board/Grid.hpp"
#include "game/board/Shape.hpp"
#include "game/events/GameEvents.hpp"

namespace quorbel::app {

namespace {

using Json = nlohmann::json;

Json colour(Config::SquareColor c) {
    return std::string(toString(c));
}

// JSON has no numbers for NaN and the infinities, and the library would write them as null, which
// here could not be told from a removed value. They go out as strings instead.
Json prefValue(const engine::Preferences::Value& v) {
    switch (engine::Preferences::typeOf(v)) {
    case engine::Preferences::Type::Int:
        return std::get<std::int32_t>(v);
    case engine::Preferences::Type::Float: {
        const float f = std::get<float>(v);
        if (std::isfinite(f)) return f;
        return std::isnan(f) ? "nan" : (f > 0 ? "inf" : "-inf");
    }
    case engine::Preferences::Type::String:
        return std::get<std::string>(v);
    }
    return nullptr;
}

// The events of the game, watched without being listeners.
template <class... Args> void watch(engine::Event<Args...>& event, Trace& trace, const char* name) {
    // The observer keeps a reference to the trace and the bare name pointer, so it must be cleared
    // before the trace goes, and the name must outlive it, as the string literals passed here do.
    event.setObserver([&trace, name](Args... args) {
        // The fold below appends the arguments from left to right, colours as their names and the
        // rest as they are. An event without arguments gives an empty array.
        Json list = Json::array();
        (list.push_back([](auto a) -> Json {
            if constexpr (std::is_same_v<decltype(a), Config::SquareColor>)
                return colour(a);
            else
                return a;
        }(args)),
         ...);
        trace.write({{"type", "event"}, {"name", name}, {"args", list}});
    });
}

template <class... Args> void unwatch(engine::Event<Args...>& event) {
    event.setObserver(nullptr);
}

// The one list of traced events, used for both watching and unwatching, so an event added here is
// also released. The events differ in argument types, so `f` has to be generic.
template <class F> void forEachGameEvent(F&& f) {
    f(GameEvents::GameOver, "GameOver");
    f(GameEvents::AddScores, "AddScores");
    f(GameEvents::CheckIfShapeCanBePlaced, "CheckIfShapeCanBePlaced");
    f(GameEvents::MoveShapeToStartPosition, "MoveShapeToStartPosition");
    f(GameEvents::RequestNewShapes, "RequestNewShapes");
    f(GameEvents::SetShapeInactive, "SetShapeInactive");
    f(GameEvents::UpdateBestScoreBar, "UpdateBestScoreBar");
    f(GameEvents::UpdateSquareColor, "UpdateSquareColor");
    f(GameEvents::ShowCongratulationWrittings, "ShowCongratulationWrittings");
    f(GameEvents::ShowBonusScreen, "ShowBonusScreen");
}

// Drops the fraction of a second and formats in UTC, so the text does not depend on the machine's
// time zone: half a second past midnight on 2026-01-01 gives "2026-01-01T00:00:00Z".
std::string isoTime(engine::WallTime t) {
    const auto seconds = std::chrono::time_point_cast<std::chrono::seconds>(t);
    const std::time_t tt = std::chrono::system_clock::to_time_t(seconds);
    std::tm utc{};
    gmtime_r(&tt, &utc);
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return buffer;
}

} // namespace

// The hooks capture `this`, so the object must stay where it is until its destructor has run. Most
// hooks are single slots that are assigned, not added to: a second Trace on the same engine would
// take them over, and whichever is destroyed first would clear them.
Trace::Trace(engine::Engine& engine, std::ostream& out) : engine_(engine), out_(out) {
    forEachGameEvent([this](auto& event, const char* name) { watch(event, *this, name); });
    engine.system<engine::AudioSystem>().onPlay = [this](const engine::PlayRequest& r) {
        write({{"type", "sound"}, {"clip", r.clip.name}, {"source", std::string(r.source)}});
    };
    // The log takes added sinks, so the returned handle is kept for the destructor to remove
    // exactly this one.
    logSink_ = engine.log().addSink([this](const engine::LogLine& line) {
        write({{"type", "log"},
               {"level", line.level == engine::LogLevel::Error ? "error" : "debug"},
               {"text", line.text},
               {"dropped", line.dropped}});
    });
    engine.system<engine::UrlOpener>().onOpen = [this](const std::string& address) {
        write({{"type", "url"}, {"address", address}});
    };
    engine.system<engine::Ads>().onShow = [this](const engine::AdShow& show) {
        write({{"type", "ad"},
               {"kind", show.kind == engine::AdKind::Rewarded ? "rewarded" : "interstitial"},
               {"unit", show.unitId}});
    };
    engine.system<engine::Notifications>().onSchedule = [this](const engine::ScheduledReminder& r) {
        write({{"type", "reminder"},
               {"title", r.reminder.title},
               {"text", r.reminder.text},
               {"channel", r.reminder.channelId},
               {"fireTime", isoTime(r.reminder.fireTime)}});
    };
    engine.prefs().setChangeListener(
        [this](const std::string& key, const engine::Preferences::Value* value) {
            Json line = {{"type", "pref"}, {"key", key}};
            // A null pointer means there is no value to show: the line then has a null "value" and
            // no "valueType".
            if (value) {
                line["valueType"] =
                    std::string(engine::Preferences::typeName(engine::Preferences::typeOf(*value)));
                line["value"] = prefValue(*value);
            } else {
                line["value"] = nullptr;
            }
            write(std::move(line));
        });
    engine.onFileSaved = [this](const std::filesystem::path& file) {
        std::error_code ec;
        // Relative to the data folder, so that traces of runs with different folders can be
        // compared. The error_code overload does not throw for a path that cannot be resolved; the
        // full path is written instead. generic_string uses '/' on every platform.
        auto shown = std::filesystem::relative(file, engine_.dataDir(), ec);
        write({{"type", "file"}, {"path", ec ? file.generic_string() : shown.generic_string()}});
    };
    engine.onSceneLoaded = [this](const std::string& scene, int index) {
        write({{"type", "scene"}, {"name", scene}, {"index", index}});
    };
}

// Has to undo each hook of the constructor, or the engine would call into a destroyed object. It
// works through engine_, so the engine must outlive the trace.
Trace::~Trace() {
    forEachGameEvent([](auto& event, const char*) { unwatch(event); });
    engine_.system<engine::AudioSystem>().onPlay = nullptr;
    engine_.log().removeSink(logSink_);
    engine_.system<engine::UrlOpener>().onOpen = nullptr;
    engine_.system<engine::Ads>().onShow = nullptr;
    engine_.system<engine::Notifications>().onSchedule = nullptr;
    engine_.prefs().setChangeListener(nullptr);
    engine_.onFileSaved = nullptr;
    engine_.onSceneLoaded = nullptr;
    out_.flush();
}

// "frame" and "type" lead every line; the other fields follow in name order.
void Trace::write(Json line) {
    nlohmann::ordered_json ordered;
    ordered["frame"] = engine_.time().frameCount;
    ordered["type"] = line["type"];
    for (auto& [key, value] : line.items())
        if (key != "type") ordered[key] = std::move(value);
    // Texts come from files and folder names and may be anything: bytes that are not UTF-8
    // become U+FFFD rather than an exception, which would cut the game's own code short
    // and make a traced run differ from an untraced one.
    out_ << ordered.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << '\n';
}

void Trace::writeSnapshot() {
    write({{"type", "snapshot"}, {"scene", snapshot(engine_)}});
}

OutputTarget::OutputTarget(const std::string& where) {
    if (where == "-") {
        out_ = &std::cout;
        return;
    }
    // Truncates an existing file at once, before anything is written. out_ is pointed at the
    // stream only if it opened, while standard output above is merely borrowed.
    file_ = std::make_unique<std::ofstream>(where, std::ios::trunc);
    if (*file_) out_ = file_.get();
}

Json snapshot(engine::Engine& engine) {
    Json objects = Json::array();
    engine.forEachObject([&](engine::SceneObject& o) {
        if (!o.activeInHierarchy()) return;
        const engine::Vec3 p = o.position();
        Json item = {{"path", o.path()}, {"position", {p.x, p.y, p.z}}};
        if (const engine::UiRect* r = o.rect()) {
            const engine::Vec2 a = r->anchoredPosition(), s = r->size();
            item["rect"] = {{"anchoredPosition", {a.x, a.y}}, {"size", {s.x, s.y}}};
        }
        if (const auto* t = o.getComponent<engine::TextLabel>()) item["text"] = t->text();
        if (const auto* i = o.getComponent<engine::Image>()) {
            item["sprite"] = i->sprite();
            item["fill"] = i->fillAmount();
        }
        objects.push_back(std::move(item));
    });
    Json out = {{"name", engine.activeSceneName()}, {"objects", std::move(objects)}};

    engine::SceneObject* board = nullptr;
    engine.forEachObject([&](engine::SceneObject& o) {
        if (!board && o.activeInHierarchy() && o.getComponent<Grid>()) board = &o;
    });
    if (!board) return out;
    const Grid& grid = *board->getComponent<Grid>();
    Json squares = Json::array();
    for (std::size_t i = 0; i < grid.squares().size(); ++i) {
        const GridSquare& s = grid.square(i);
        squares.push_back({{"index", s.SquareIndex},
                           {"occupied", s.SquareOccupied},
                           {"color", colour(s.GetCurrentColor())}});
    }
    out["squares"] = std::move(squares);
    Json pieces = Json::array();
    if (grid.shapeStorage)
        for (const auto& piece : grid.shapeStorage->shapeList) {
            Json rows = Json::array();
            if (const ShapeData* shape = piece->CurrentShapeData.get())
                for (const auto& row : shape->board) {
                    std::string line;
                    for (bool c : row.column)
                        line += c ? '#' : '.';
                    rows.push_back(line);
                }
            Json cells = Json::array();
            for (const auto& cell : piece->cells())
                if (cell->activeSelf()) {
                    const engine::Vec3 c = cell->position();
                    cells.push_back({c.x, c.y});
                }
            pieces.push_back({{"path", piece->gameObject().path()},
                              {"atStart", piece->IsOnStartPosition()},
                              {"shape", rows},
                              {"cells", cells}});
        }
    out["pieces"] = std::move(pieces);
    return out;
}

} // namespace quorbel::app
