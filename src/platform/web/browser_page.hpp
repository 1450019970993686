#pragma once
// The page the game runs in: its frames come from the browser's animation frame, its
// back gesture is the back key, and a page going to the background saves.
//
//   engine::web::BrowserPage page(window, game);
//   page.run([&] { return loop.frame(); });   // returns at once; frames follow
//
// The browser calls frame() once per animation frame (60 a second on most phones, none
// while the page is hidden); the game never sleeps. Hidden, the page saves the player's
// data (each write is in IndexedDB before it returns) and pauses the music; shown again,
// the music resumes. The back gesture (Android's back, the browser's back button) steps
// the page's history, which the page turns into the back key instead of leaving.
#include <functional>

#include "engine/engine.hpp"
#include "platform/sdl/window.hpp"

namespace engine::web {

class BrowserPage {
public:
    BrowserPage(sdl::Window& window, Engine& engine);
    ~BrowserPage();
    BrowserPage(const BrowserPage&) = delete;
    BrowserPage& operator=(const BrowserPage&) = delete;

    /// Hands the frames over to the browser; returns at once. `frame` false stops them.
    void run(std::function<bool()> frame);

    /// The page went to the background (true) or came back (false).
    void setHidden(bool hidden);
    /// The back gesture: the back key, down and up, at the next frame.
    void back();
    /// Writes everything unsaved now. False when a write failed (logged by its store).
    bool save();

    /// The page of the running game, for the browser's callbacks; nullptr when none.
    static BrowserPage* current();

private:
    static void step(void* page);
    sdl::Window& window_;
    Engine& engine_;
    std::function<bool()> frame_;
    bool hidden_ = false;
    bool heldLoops_ = false; ///< the music was paused by hiding the page
};

} // namespace engine::web
