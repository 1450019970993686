#include "platform/web/browser_page.hpp"

#include <emscripten.h>

#include "engine/audio/audio_system.hpp"
#include "engine/services/notifications.hpp"

namespace engine::web {

namespace {

BrowserPage* running = nullptr;

// The page's side: visibility and the back gesture call back into the game. The history
// holds one extra entry, so the back gesture stays on the page and comes here; it is put
// back each time.
// clang-format off
EM_JS(void, quorbel_listen_to_page, (), {
    document.addEventListener("visibilitychange", function() {
        Module.quorbelCall("quorbel_page_visibility", document.hidden ? 1 : 0);
    });
    window.addEventListener("pagehide", function() {
        Module.quorbelCall("quorbel_page_visibility", 1);
    });
    if (!history.state || !history.state.quorbel) {
        history.replaceState({quorbel: "base"}, "");
        history.pushState({quorbel: "game"}, "");
    }
    window.addEventListener("popstate", function(event) {
        if (event.state && event.state.quorbel === "base") {
            history.pushState({quorbel: "game"}, "");
            Module.quorbelCall("quorbel_page_back", 0);
        }
    });
});
// clang-format on

} // namespace

BrowserPage::BrowserPage(sdl::Window& window, Engine& engine) : window_(window), engine_(engine) {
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
    auto& self = *static_cast<BrowserPage*>(page);
    if (!self.frame_ || self.frame_()) return;
    emscripten_cancel_main_loop();
    self.save();
    self.engine_.log().debug("web: the game ended; reload the page to play again");
}

void BrowserPage::setHidden(bool hidden) {
    if (hidden == hidden_) return;
    hidden_ = hidden;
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
