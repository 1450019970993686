#include "platform/web/browser_page.hpp"

#include <cmath>
#include <cstdint>

#include <emscripten.h>

#include "engine/audio/audio_system.hpp"
#include "engine/audio/mixer_device.hpp"
#include "engine/services/notifications.hpp"
#include "engine/ui/draw_list.hpp"

namespace engine::web {

namespace {

BrowserPage* running = nullptr;

// The page's side: visibility and the back gesture call back into the game. The history
// holds one extra entry, so the back gesture stays on the page and comes here; it is put
// back each time.
//
// The frames sleep here too: a sleeping page has its main loop paused and asks for no
// animation frame; input of any kind, a resize, the page shown again or the sleep's timer
// resumes it. A hidden page stays asleep whatever its timer says. Listeners are passive and
// capture at the window, so SDL's own handlers see every event as before.
// clang-format off
EM_JS(void, quorbel_listen_to_page, (), {
    const frames = {asleep: false, timer: 0, input: false, gone: false};
    const hidden = function() { return document.hidden || frames.gone; };
    const resume = function() {
        if (!frames.asleep || hidden()) return;
        frames.asleep = false;
        clearTimeout(frames.timer);
        if (Browser.mainLoop.func) Browser.mainLoop.resume();
    };
    const stop = function() {
        clearTimeout(frames.timer);
        if (frames.asleep) return;
        frames.asleep = true;
        Browser.mainLoop.pause();
    };
    const wake = function() {
        frames.input = true;
        resume();
    };
    Module.quorbelFrames = {
        // Whether input came since the last call.
        takeInput: function() {
            const input = frames.input;
            frames.input = false;
            return input;
        },
        // No frames for `ms` milliseconds (below 0: until woken); input that came while the
        // frame ran keeps them going.
        sleep: function(ms) {
            if (frames.input) return;
            stop();
            if (ms >= 0 && !hidden()) frames.timer = setTimeout(resume, ms);
        },
        asleep: function() { return frames.asleep; },
        wake: wake,
    };
    const options = {capture: true, passive: true};
    ["touchstart", "touchmove", "touchend", "touchcancel", "mousedown", "mouseup", "wheel",
     "keydown", "keyup", "resize", "orientationchange", "focus"].forEach(function(name) {
        window.addEventListener(name, wake, options);
    });
    window.addEventListener("mousemove", function(event) {
        if (event.buttons) wake();
    }, options);

    document.addEventListener("visibilitychange", function() {
        if (document.hidden) stop();
        Module.quorbelCall("quorbel_page_visibility", document.hidden ? 1 : 0);
        if (!document.hidden) wake();
    });
    window.addEventListener("pagehide", function() {
        frames.gone = true;
        stop();
        Module.quorbelCall("quorbel_page_visibility", 1);
    });
    window.addEventListener("pageshow", function(event) {
        if (!event.persisted) return;
        // The game was left (quorbel_page_leave); shown again from the back-forward cache,
        // the page starts it afresh rather than showing its last picture, frozen.
        if (Module.quorbelLeft) {
            location.reload();
            return;
        }
        frames.gone = false;
        Module.quorbelCall("quorbel_page_visibility", document.hidden ? 1 : 0);
        wake();
    });
    if (!history.state || !history.state.quorbel) {
        history.replaceState({quorbel: "base"}, "");
        history.pushState({quorbel: "game"}, "");
    }
    window.addEventListener("popstate", function(event) {
        if (event.state && event.state.quorbel === "base") {
            history.pushState({quorbel: "game"}, "");
            Module.quorbelCall("quorbel_page_back", 0);
            wake();
        }
    });
});
// clang-format on

// The game quit (the main menu's LEAVE): the page is left as the browser's back would
// leave it, past the extra history entry; an installed app's window closes where the
// browser allows. With no page to go back to, or a close refused, the page says that the
// game was closed and offers it again, rather than standing still.
// clang-format off
EM_JS(void, quorbel_page_leave, (), {
    Module.quorbelLeft = true;
    const installed = (window.matchMedia && matchMedia("(display-mode: standalone)").matches) ||
                      navigator.standalone === true;
    if (installed) window.close();
    if (!document.hidden) history.go(-2);
    setTimeout(function() {
        if (document.hidden || document.getElementById("quorbel-left")) return;
        const notice = document.createElement("div");
        notice.id = "quorbel-left";
        notice.style.cssText = "position:fixed;inset:0;display:flex;flex-direction:column;" +
            "align-items:center;justify-content:center;gap:16px;background:rgba(12,16,38,0.94);" +
            "color:#FFE9A8;font:bold 20px sans-serif;text-align:center;padding:24px";
        const text = document.createElement("p");
        text.textContent = "The game is closed.";
        const again = document.createElement("button");
        again.textContent = "PLAY AGAIN";
        again.style.cssText = "min-height:48px;padding:14px 32px;border:0;border-radius:14px;" +
            "background:#FFD55A;color:#141A3A;font:bold 18px sans-serif";
        again.addEventListener("click", function() { location.reload(); });
        notice.appendChild(text);
        notice.appendChild(again);
        document.body.appendChild(notice);
    }, 600);
});
// clang-format on

// clang-format off
EM_JS(int, quorbel_page_take_input, (), { return Module.quorbelFrames.takeInput() ? 1 : 0; });
// clang-format on
// clang-format off
EM_JS(void, quorbel_page_sleep, (int ms), { Module.quorbelFrames.sleep(ms); });
// clang-format on

} // namespace

BrowserPage::BrowserPage(sdl::Window& window, sdl::GameLoop& loop, Engine& engine,
                         bool stepEveryFrame)
    : window_(window), loop_(loop), engine_(engine), frames_(!stepEveryFrame) {
    running = this;
    quorbel_listen_to_page();
}

BrowserPage::~BrowserPage() {
    if (running == this) running = nullptr;
}

BrowserPage* BrowserPage::current() {
    return running;
}

void BrowserPage::run(std::function<bool()> frame) {
    frame_ = std::move(frame);
    // 0 frames a second: the browser's animation frame paces the loop. Returns at once; the
    // page keeps the program alive.
    emscripten_set_main_loop_arg(&BrowserPage::step, this, 0, 0);
}

void BrowserPage::step(void* page) {
    static_cast<BrowserPage*>(page)->stepOnce();
}

void BrowserPage::stepOnce() {
    if (!frame_) return;
    const DrawList& list = engine_.system<DrawList>();
    const std::uint64_t presents = loop_.stats().presents;
    const std::uint64_t version = list.version();
    const bool input = quorbel_page_take_input() != 0;
    if (!frame_()) {
        emscripten_cancel_main_loop();
        save();
        engine_.log().debug("web: the game ended; the page is left");
        quorbel_page_leave();
        return;
    }
    const MixerDevice* mixer = loop_.mixer();
    const bool changed = loop_.stats().presents != presents || list.version() != version ||
                         (mixer && mixer->making());
    frames_.frameEnded({input, changed});
    const PageFrames::Next next = frames_.next(engine_.secondsUntilWork());
    switch (next.kind) {
    case PageFrames::Kind::NextFrame:
        break;
    case PageFrames::Kind::Sleep:
        quorbel_page_sleep(static_cast<int>(std::ceil(next.seconds * 1000)));
        break;
    case PageFrames::Kind::Hidden:
        quorbel_page_sleep(-1);
        break;
    }
}

void BrowserPage::setHidden(bool hidden) {
    if (hidden == frames_.hidden()) return;
    frames_.setHidden(hidden);
    // The music stands paused while the page is away, as during an advertisement; an
    // advertisement's own hold is left to it.
    AudioSystem& audio = engine_.system<AudioSystem>();
    if (hidden && !audio.loopsHeld()) {
        audio.holdLoops(true);
        heldLoops_ = true;
    } else if (!hidden && heldLoops_) {
        audio.holdLoops(false);
        heldLoops_ = false;
    }
    if (hidden) save();
}

void BrowserPage::back() {
    window_.pushBackButton(true);
    window_.pushBackButton(false);
}

bool BrowserPage::save() {
    // A hidden page runs no frames, so a save owed since a failed write would wait for the
    // page to come back (or be lost with it): the game writes it now.
    engine_.wentToBackground.raise();
    const bool prefs = engine_.prefs().flush();
    const bool reminders = engine_.system<Notifications>().flush();
    return prefs && reminders;
}

} // namespace engine::web

// Called by the page (see quorbel_listen_to_page and web/pre.js).
extern "C" {

EMSCRIPTEN_KEEPALIVE void quorbel_page_visibility(int hidden) {
    if (auto* page = engine::web::BrowserPage::current()) page->setHidden(hidden != 0);
}

EMSCRIPTEN_KEEPALIVE void quorbel_page_back(int) {
    if (auto* page = engine::web::BrowserPage::current()) page->back();
}
}
