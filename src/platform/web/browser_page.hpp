#pragma once
// The page the game runs in: its frames come from the browser's animation frame, its
// back gesture is the back key, and a page going to the background saves.
//
//   engine::web::BrowserPage page(window, loop, game, /*stepEveryFrame=*/recording);
//   page.run([&] { return loop.frame(); });   // returns at once; frames follow
//
// The browser calls frame() once per animation frame while anything moves; once the screen
// is still the page stops asking for frames until input, a resize, the page being shown
// again or the engine's next work wakes it (page_frames.hpp), so a still screen costs next
// to nothing. A recorded session steps every animation frame. Hidden, the page runs no
// frames, pauses the music and saves what is unsaved (the run owed by a failed save, the
// preferences, the reminders), each write in IndexedDB before it counts; shown again, the
// music resumes. The back gesture (Android's back, the browser's back button) steps the
// page's history, which the page turns into the back key instead of leaving.
#include <functional>

#include "engine/engine.hpp"
#include "platform/sdl/window.hpp"
#include "platform/web/page_frames.hpp"

namespace engine::web {

class BrowserPage {
public:
    BrowserPage(sdl::Window& window, sdl::GameLoop& loop, Engine& engine, bool stepEveryFrame);
    ~BrowserPage();
    BrowserPage(const BrowserPage&) = delete;
    BrowserPage& operator=(const BrowserPage&) = delete;

    /// Hands the frames over to the browser; returns at once. `frame` false stops them.
    void run(std::function<bool()> frame);

    /// The page went to the background (true) or came back (false).
    void setHidden(bool hidden);
    /// The back gesture: the back key, down and up, at the next frame.
    void back();
    /// Writes everything unsaved now: the game's owed saves (as on going to the
    /// background), the preferences and the reminders. False when the preferences or the
    /// reminders could not be written (logged by their store).
    bool save();

    /// The page of the running game, for the browser's callbacks; nullptr when none.
    static BrowserPage* current();

private:
    static void step(void* page);
    void stepOnce();
    sdl::Window& window_;
    sdl::GameLoop& loop_;
    Engine& engine_;
    std::function<bool()> frame_;
    PageFrames frames_;
    bool heldLoops_ = false; ///< the music was paused by hiding the page
};

} // namespace engine::web
