#include "platform/sdl/overlay.hpp"

#include <cmath>

#include "engine/services/ads.hpp"
#include "engine/services/notifications.hpp"
#include "platform/sdl/painter.hpp"

namespace engine::sdl {

namespace {

BannerPresenter* bannersOf(Engine& engine) {
    Notifications* n = engine.findSystem<Notifications>();
    return n ? n->presenter().banners() : nullptr;
}

const Banner* currentBanner(Engine& engine) {
    const BannerPresenter* banners = bannersOf(engine);
    return banners ? banners->currentBanner() : nullptr;
}

void dismissBanner(Engine& engine) {
    if (BannerPresenter* banners = bannersOf(engine)) banners->dismissBanner();
}

} // namespace

bool contains(const ScreenRect& r, Vec2 p) {
    return p.x >= r.x && p.x <= r.x + r.width && p.y >= r.y && p.y <= r.y + r.height;
}

OverlayLayout overlayLayout(const Camera& camera) {
    const ScreenRect v = camera.view();
    const float u = v.width / 1080.0f; // one canvas unit
    OverlayLayout l;
    l.view = v;
    l.screen = {v.x, 0, v.width, static_cast<float>(camera.screen().height)};
    l.card = {v.x + 90 * u, v.y + v.height / 2 - 330 * u, 900 * u, 660 * u};
    l.title = {l.card.x, l.card.y + 200 * u, l.card.width, 110 * u};
    l.note = {l.card.x, l.card.y + 360 * u, l.card.width, 80 * u};
    l.close = {v.x + v.width - 170 * u, v.y + 60 * u, 120 * u, 120 * u};
    l.banner = {v.x + 40 * u, v.y + 40 * u, v.width - 80 * u, 190 * u};
    l.notice = {v.x + 40 * u, v.y + v.height - 230 * u, v.width - 80 * u, 190 * u};
    return l;
}

OverlayState overlayState(Engine& engine) {
    OverlayState s;
    if (Ads* ads = engine.findSystem<Ads>(); ads && ads->isShowing()) {
        s.ad = true;
        s.rewarded = ads->shownAd()->kind() == AdKind::Rewarded;
        s.countdown = static_cast<int>(std::ceil(ads->closeCountdown() - 1e-9));
    }
    if (const Banner* b = currentBanner(engine)) {
        s.banner = true;
        s.bannerTitle = b->title;
        s.bannerText = b->text;
    }
    if (const std::string* notice = engine.log().playerNotices().current()) {
        s.notice = true;
        const std::size_t nl = notice->find('\n');
        s.noticeTitle = notice->substr(0, nl);
        if (nl != std::string::npos) s.noticeText = notice->substr(nl + 1);
    }
    return s;
}

bool OverlayInput::press(Vec2 screen) {
    onClose_ = onBanner_ = onNotice_ = false;
    const OverlayLayout layout = overlayLayout(engine_.system<Display>().camera());
    const OverlayState state = overlayState(engine_);
    if (state.ad) {
        onClose_ = state.countdown == 0 && contains(layout.close, screen);
        return true;
    }
    if (state.notice && contains(layout.notice, screen)) {
        onNotice_ = true;
        return true;
    }
    if (state.banner && contains(layout.banner, screen)) {
        onBanner_ = true;
        return true;
    }
    return false;
}

void OverlayInput::release(Vec2 screen) {
    const OverlayLayout layout = overlayLayout(engine_.system<Display>().camera());
    if (onClose_ && contains(layout.close, screen)) feed_.closeAd();
    if (onBanner_ && contains(layout.banner, screen)) dismissBanner(engine_);
    if (onNotice_ && contains(layout.notice, screen)) engine_.log().playerNotices().dismiss();
    onClose_ = onBanner_ = onNotice_ = false;
}

namespace {

/// A card of two lines: a bold title and a text.
void drawCard(Painter& painter, const ScreenRect& card, float u, Rgba fill, Rgba ink, Rgba inkSoft,
              const std::string& title, const std::string& text) {
    painter.fillRoundedRect(card, 36 * u, fill);
    const ScreenRect titleBox{card.x + 48 * u, card.y + 34 * u, card.width - 96 * u, 60 * u};
    const ScreenRect textBox{titleBox.x, titleBox.y + 72 * u, titleBox.width, 56 * u};
    painter.text(title, 46 * u, true, ink, titleBox, TextAlignment::Left);
    painter.text(text, 38 * u, false, inkSoft, textBox, TextAlignment::Left);
}

} // namespace

void drawOverlay(Painter& painter, const OverlayLayout& l, const OverlayState& s) {
    const float u = l.view.width / 1080.0f;
    if (s.banner && !s.ad)
        drawCard(painter, l.banner, u, {250, 251, 254, 240}, {26, 33, 64, 255}, {58, 66, 100, 255},
                 s.bannerTitle, s.bannerText);
    if (s.notice && !s.ad)
        drawCard(painter, l.notice, u, {120, 28, 40, 245}, {255, 255, 255, 255},
                 {255, 222, 226, 255}, s.noticeTitle, s.noticeText);
    if (!s.ad) return;
    painter.fillRect(l.screen, {8, 10, 26, 238}); // the ad's shade: the view's columns
    painter.fillRoundedRect(l.card, 48 * u, {29, 37, 80, 255});
    painter.text("Advertisement", 96 * u, true, {250, 251, 254, 255}, l.title,
                 TextAlignment::Center);
    const char* note = !s.rewarded       ? "Close it to go back to the game"
                       : s.countdown > 0 ? "Watch to the end for your reward"
                                         : "Reward earned: close it to collect";
    painter.text(note, 44 * u, false, {168, 180, 220, 255}, l.note, TextAlignment::Center);
    if (s.countdown > 0) {
        painter.fillRoundedRect(l.close, l.close.width / 2, {58, 74, 154, 255});
        painter.text(std::to_string(s.countdown), 60 * u, true, {250, 251, 254, 255}, l.close,
                     TextAlignment::Center);
    } else {
        painter.fillRoundedRect(l.close, l.close.width / 2, {250, 251, 254, 255});
        painter.text("\xC3\x97", 96 * u, true, {29, 37, 80, 255}, l.close, TextAlignment::Center);
    }
}

} // namespace engine::sdl
