#include "app/replay.hpp"

#include <cmath>

#include "app/trace.hpp"
#include "engine/core/terminal_text.hpp"
#include "engine/input_feed.hpp"
#include "engine/services/notifications.hpp"
#include "engine/ui/camera.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/ui_rect.hpp"
#include "game/menus/DailyClock.hpp"
#include "platform/headless/headless_runner.hpp"

namespace quorbel::app {

void useReplayClock(engine::Engine& engine, std::optional<quorbel::daily::Date> day) {
    using namespace std::chrono;
    // 2026-01-01 00:00 UTC, then the run's own real time.
    const engine::WallTime epoch{milliseconds{1767225600000LL}};
    engine.system<engine::Notifications>().setClock([&engine, epoch] {
        return epoch + milliseconds(static_cast<long long>(engine.time().realtime * 1000.0));
    });
    // The daily puzzle's day: the clock's first day wherever the machine is, unless the
    // script names its own (`date`).
    engine.system<quorbel::DailyClock>().setDate(day.value_or(kReplayDay));
}

engine::Vec2 screenOfCanvas(engine::Engine& engine, float x, float y) {
    const float s = engine::Canvas::kWorldScale;
    return engine.system<engine::Display>().camera().worldToScreen({x * s, y * s, 0});
}

int playScript(engine::Engine& engine, const std::vector<ScriptCommand>& commands,
               const std::string& scriptName, Trace* trace, std::ostream& err) {
    engine::headless::HeadlessRunner runner(engine);
    engine::InputFeed feed(engine);
    auto frame = [&](int n = 1) { runner.step(n); };
    using Kind = ScriptCommand::Kind;
    for (const ScriptCommand& c : commands) {
        if (engine.quitRequested()) break;
        // A command sharing its line only queues; the line's frame comes after its last.
        const auto input = [&] {
            if (!c.queuedOnly) frame();
        };
        switch (c.kind) {
        case Kind::Frames:
            frame(c.count);
            break;
        case Kind::Seconds:
            frame(static_cast<int>(
                std::ceil(c.seconds / engine::headless::HeadlessRunner::kFrameTime - 1e-9)));
            break;
        case Kind::Press:
            feed.press(screenOfCanvas(engine, c.x, c.y)), input();
            break;
        case Kind::Move:
            feed.move(screenOfCanvas(engine, c.x, c.y)), input();
            break;
        case Kind::Release:
            feed.release(screenOfCanvas(engine, c.x, c.y)), input();
            break;
        case Kind::Drag: {
            feed.press(screenOfCanvas(engine, c.x, c.y));
            frame();
            for (int i = 1; i <= c.count; ++i) {
                const float t = static_cast<float>(i) / static_cast<float>(c.count);
                feed.move(screenOfCanvas(engine, c.x + (c.x2 - c.x) * t, c.y + (c.y2 - c.y) * t));
                frame();
            }
            feed.release(screenOfCanvas(engine, c.x2, c.y2));
            frame();
            break;
        }
        case Kind::Click: {
            engine::SceneObject* target = engine.find(c.text);
            if (!target || !target->activeInHierarchy()) {
                err << scriptName << ":" << c.line << ": no shown object at '"
                    << engine::escaped(engine::excerpt(c.text)) << "'\n";
                return 2;
            }
            engine::Vec2 local{};
            if (const engine::UiRect* r = target->rect()) local = r->localCentre();
            const engine::Vec2 at = engine.system<engine::Display>().camera().worldToScreen(
                target->transformPoint({local.x, local.y, 0}));
            feed.press(at);
            frame();
            feed.release(at);
            frame();
            break;
        }
        case Kind::Key:
            runner.tapKey(*engine::keyFromName(c.text));
            input();
            break;
        case Kind::KeyDown:
        case Kind::KeyUp:
            feed.key(*engine::keyFromName(c.text), c.kind == Kind::KeyDown);
            input();
            break;
        case Kind::CloseAd:
            feed.closeAd();
            input();
            break;
        case Kind::Background:
            engine.wentToBackground.raise();
            input();
            break;
        case Kind::Screen:
            feed.setScreen(
                {c.width, c.height, {c.insets[0], c.insets[1], c.insets[2], c.insets[3]}});
            break;
        case Kind::Snapshot:
            if (trace) trace->writeSnapshot();
            break;
        }
    }
    return 0;
}

} // namespace quorbel::app
