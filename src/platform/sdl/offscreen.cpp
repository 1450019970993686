#include "platform/sdl/offscreen.hpp"

#include "engine/scene/assets.hpp"
#include "engine/ui/draw_list.hpp"
#include "platform/headless/headless_runner.hpp"
#include "platform/sdl/frame_drawer.hpp"
#include "platform/sdl/handles.hpp"
#include "platform/sdl/image_io.hpp"
#include "platform/sdl/overlay.hpp"
#include "platform/sdl/painter.hpp"

namespace engine::sdl {

struct OffscreenRenderer::Impl {
    Engine& engine;
    SurfacePtr surface;
    RendererPtr renderer;
    std::unique_ptr<Painter> painter;
    std::unique_ptr<FrameDrawer> drawer;
};

std::unique_ptr<OffscreenRenderer> OffscreenRenderer::create(Engine& engine, Screen size,
                                                             std::string& error,
                                                             OffscreenOptions options) {
    auto impl = std::make_unique<Impl>(Impl{engine, nullptr, nullptr, nullptr, nullptr});
    impl->surface.reset(SDL_CreateRGBSurfaceWithFormat(0, size.width, size.height, 32,
                                                       options.opaque ? SDL_PIXELFORMAT_RGB888
                                                                      : SDL_PIXELFORMAT_ARGB8888));
    if (!impl->surface) {
        error = SDL_GetError();
        return nullptr;
    }
    impl->renderer.reset(SDL_CreateSoftwareRenderer(impl->surface.get()));
    if (!impl->renderer) {
        error = SDL_GetError();
        return nullptr;
    }
    impl->painter = std::make_unique<Painter>(*impl->renderer, engine.assets().root(), engine.log(),
                                              options.rasterCacheFolder);
    if (options.keepUnchangedItems)
        impl->painter->keepUnchangedItemsIn(impl->surface->format->format);
    if (options.changedAreasOnly) impl->painter->paintChangedAreasOnly();
    impl->drawer = std::make_unique<FrameDrawer>(engine, *impl->painter);
    engine.system<Display>().setScreen(size);
    engine.system<DrawList>();
    return std::unique_ptr<OffscreenRenderer>(new OffscreenRenderer(std::move(impl)));
}

OffscreenRenderer::OffscreenRenderer(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
OffscreenRenderer::~OffscreenRenderer() = default;

void OffscreenRenderer::draw() {
    Engine& engine = impl_->engine;
    const Camera& camera = engine.system<Display>().camera();
    impl_->painter->paint(camera, engine.system<DrawList>().items());
    drawOverlay(*impl_->painter, overlayLayout(camera), overlayState(engine));
    SDL_RenderPresent(impl_->renderer.get());
}

void OffscreenRenderer::draw(std::span<const DrawItem> items) {
    impl_->painter->paint(impl_->engine.system<Display>().camera(), items);
    SDL_RenderPresent(impl_->renderer.get());
}

bool OffscreenRenderer::drawChanges() {
    if (!impl_->drawer->draw()) return false;
    SDL_RenderPresent(impl_->renderer.get());
    return true;
}

bool OffscreenRenderer::drawChanges(std::span<const DrawItem> items) {
    if (!impl_->painter->paintIfChanged(impl_->engine.system<Display>().camera(), items))
        return false;
    SDL_RenderPresent(impl_->renderer.get());
    return true;
}

std::int64_t OffscreenRenderer::paintedPixels() const {
    std::int64_t sum = 0;
    for (const SDL_Rect& a : impl_->painter->paintedAreas())
        sum += std::int64_t{a.w} * a.h;
    return sum;
}

bool OffscreenRenderer::wouldRepeat(std::span<const DrawItem> items) {
    return impl_->painter->wouldRepeat(impl_->engine.system<Display>().camera(), items);
}

Pixels OffscreenRenderer::read() const {
    SDL_Surface& target = *impl_->surface;
    const SurfacePtr copy(
        SDL_CreateRGBSurfaceWithFormat(0, target.w, target.h, 32, SDL_PIXELFORMAT_RGBA32));
    if (!copy) return {};
    SDL_RenderSetClipRect(impl_->renderer.get(), nullptr);
    if (SDL_RenderReadPixels(impl_->renderer.get(), nullptr, SDL_PIXELFORMAT_RGBA32, copy->pixels,
                             copy->pitch) != 0)
        return {};
    return toPixels(*copy);
}

static_assert(OffscreenRenderer::kIdleFrames == Painter::kIdleFrames);

void OffscreenRenderer::setFrame(std::uint64_t frame) {
    impl_->painter->setFrame(frame);
}

void OffscreenRenderer::releaseUnused() {
    impl_->painter->releaseUnused();
}

void OffscreenRenderer::releaseAllButShown() {
    impl_->painter->releaseAllButShown();
}

std::size_t OffscreenRenderer::textures() const {
    return impl_->painter->sprites().size() + impl_->painter->texts().size();
}

std::size_t OffscreenRenderer::rasterCacheHits() const {
    return impl_->painter->sprites().rasterCacheHits();
}

std::size_t OffscreenRenderer::spriteLoads() const {
    return impl_->painter->sprites().loads();
}

bool OffscreenRenderer::showsStandIn() const {
    return impl_->painter->showsStandIn();
}

std::optional<std::string> screenshot(Engine& engine, Screen size, int frames,
                                      const std::filesystem::path& file) {
    std::string error;
    auto renderer = OffscreenRenderer::create(engine, size, error);
    if (!renderer) return error;
    headless::HeadlessRunner(engine).step(frames);
    renderer->draw();
    return savePng(renderer->read(), file);
}

} // namespace engine::sdl
