#include "platform/sdl/painter.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace engine::sdl {

namespace {

std::uint8_t channel(float v) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

SDL_Color sdlColour(Rgba c) {
    return {c.r, c.g, c.b, c.a};
}

/// Far beyond any screen, and well inside an int.
constexpr float kFar = 1e7f;

/// A pixel coordinate or count as an int: kept to kFar either way, and 0 for a value that is
/// not a number. No float goes to an int unchecked: beyond an int the conversion is undefined.
int wholePixels(float v) {
    return std::isnan(v) ? 0 : static_cast<int>(std::clamp(v, -kFar, kFar));
}

/// The whole pixels a float rectangle touches.
SDL_Rect outerPixels(float x0, float y0, float x1, float y1) {
    const int left = wholePixels(std::floor(x0));
    const int top = wholePixels(std::floor(y0));
    return {left, top, wholePixels(std::ceil(x1)) - left, wholePixels(std::ceil(y1)) - top};
}

/// The whole pixels a float rectangle may touch, with a pixel to spare on each side for the
/// renderer's own rounding; a coordinate that is not a number reaches everywhere.
PixelBox reachedPixels(float x0, float y0, float x1, float y1) {
    const auto whole = [](float v, bool up) {
        if (!std::isfinite(v)) return up ? static_cast<int>(kFar) : -static_cast<int>(kFar);
        const float clamped = std::clamp(up ? std::ceil(v) : std::floor(v), -kFar, kFar);
        return static_cast<int>(clamped) + (up ? 1 : -1);
    };
    return {whole(x0, false), whole(y0, false), whole(x1, true), whole(y1, true)};
}

PixelBox boxOf(const SDL_Rect& r) {
    return {r.x, r.y, r.x + r.w, r.y + r.h};
}

SDL_Rect rectOf(const PixelBox& b) {
    return {b.left, b.top, b.right - b.left, b.bottom - b.top};
}

/// Pixels of a drawn size: a hair over a whole number stays that number.
int pixelsFor(float size) {
    return std::max(1, wholePixels(std::ceil(size - 0.01f)));
}

} // namespace

Rgba toRgba(Color c) {
    return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)};
}

Painter::Painter(SDL_Renderer& renderer, const std::filesystem::path& assetsDir, Log& log,
                 std::optional<std::filesystem::path> rasterCacheFolder)
    : renderer_(renderer), sprites_(renderer, assetsDir / "sprites", log, rasterCacheFolder),
      texts_(renderer, log, std::move(rasterCacheFolder)) {}

void Painter::keepUnchangedItemsIn(Uint32 pixelFormat) {
    baseFormat_ = pixelFormat;
    base_.reset();
}

void Painter::paint(const Camera& camera, std::span<const DrawItem> items) {
    record(camera, items);
    drawRecorded(camera, items);
}

bool Painter::paintIfChanged(const Camera& camera, std::span<const DrawItem> items) {
    record(camera, items);
    // Equal records hold the same view too, so the clip of the last paint stands.
    if (hasDrawn_ && calls_ == drawn_) return false;
    if (changedAreasOnly_ && outputKept_ && hasDrawn_ && findChangedAreas()) {
        if (changes_.areas().empty()) {
            // Only calls that draw nothing changed (an item of no size, say).
            drawn_.swap(calls_);
            drawnEnds_.swap(ends_);
            drawnBoxes_.swap(boxes_);
            return false;
        }
        drawChangedAreas(camera, items);
        return true;
    }
    drawRecorded(camera, items);
    return true;
}

// Bytes of a record: the view's part first, then one part per item.
bool Painter::sameItem(std::size_t recorded, std::size_t drawn) const {
    const std::size_t begin = ends_[recorded], end = ends_[recorded + 1];
    const std::size_t drawnBegin = drawnEnds_[drawn], drawnEnd = drawnEnds_[drawn + 1];
    return end - begin == drawnEnd - drawnBegin &&
           std::memcmp(calls_.data() + begin, drawn_.data() + drawnBegin, end - begin) == 0;
}

bool Painter::findChangedAreas() {
    if (ends_[0] != drawnEnds_[0] || std::memcmp(calls_.data(), drawn_.data(), ends_[0]) != 0)
        return false; // another view or output size
    const PixelBox view = boxOf(view_);
    changes_.reset(view);
    // Items are matched in order, each to one drawn by the same calls: those the same
    // first and last, and between them, past an item added or gone, the next ones that are
    // the same again. A pixel outside the boxes of the items left unmatched, now and
    // before, is drawn by the very calls, in the same order, as last time.
    const std::size_t n = boxes_.size(), m = drawnBoxes_.size();
    std::size_t first = 0;
    while (first < n && first < m && sameItem(first, first))
        ++first;
    std::size_t last = 0;
    while (last < n - first && last < m - first && sameItem(n - 1 - last, m - 1 - last))
        ++last;
    const std::size_t nowEnd = n - last, beforeEnd = m - last;
    constexpr std::size_t kLookAhead = 16;
    std::size_t i = first, j = first; // now, before
    while (i < nowEnd || j < beforeEnd) {
        if (i < nowEnd && j < beforeEnd && sameItem(i, j)) {
            ++i;
            ++j;
            continue;
        }
        // The fewest items added (now) or gone (before) after which the two agree again.
        std::size_t added = 0, gone = 0;
        for (std::size_t d = 1; d <= kLookAhead && added + gone == 0; ++d) {
            if (j < beforeEnd && i + d < nowEnd && sameItem(i + d, j)) added = d;
            if (i < nowEnd && j + d < beforeEnd && sameItem(i, j + d)) gone = d;
        }
        if (added > 0 && (gone == 0 || added <= gone)) {
            for (; added > 0; --added)
                changes_.add(boxes_[i++].box);
        } else if (gone > 0) {
            for (; gone > 0; --gone)
                changes_.add(drawnBoxes_[j++].box);
        } else {
            // Changed, or no agreement near: both boxes.
            if (i < nowEnd) changes_.add(boxes_[i++].box);
            if (j < beforeEnd) changes_.add(drawnBoxes_[j++].box);
        }
    }
    // Widening an area to hold one item may reach another: until nothing grows, or give up.
    constexpr int kPasses = 8;
    for (int pass = 0;; ++pass) {
        bool grew = false;
        for (const ItemBox& item : boxes_)
            if (item.whole && changes_.enclose(item.box)) grew = true;
        if (!grew) break;
        if (pass == kPasses) return false;
    }
    // Painting most of the view in pieces costs more than painting it whole.
    return changes_.area() * 10 <= view.area() * 6;
}

void Painter::drawChangedAreas(const Camera& camera, std::span<const DrawItem> items) {
    const bool fromBase = baseHolds(items.size());
    const std::size_t from = fromBase ? baseItems_ : 0;
    painted_.clear();
    for (const PixelBox& box : changes_.areas()) {
        const SDL_Rect area = rectOf(box);
        painted_.push_back(area);
        area_ = area;
        SDL_RenderSetClipRect(&renderer_, &area);
        if (fromBase) {
            SDL_RenderCopy(&renderer_, base_.get(), &area, &area);
        } else {
            // The clear of a whole paint, inside the area (a clear would ignore the clip).
            SDL_SetRenderDrawBlendMode(&renderer_, SDL_BLENDMODE_NONE);
            SDL_SetRenderDrawColor(&renderer_, kBarColour.r, kBarColour.g, kBarColour.b,
                                   kBarColour.a);
            SDL_RenderFillRect(&renderer_, &area);
        }
        SDL_SetRenderDrawBlendMode(&renderer_, SDL_BLENDMODE_BLEND);
        for (std::size_t i = from; i < items.size(); ++i)
            if (boxes_[i].box.intersects(box)) drawItem(camera, items[i]);
    }
    area_ = view_;
    paintedWhole_ = false;
    paintDone();
}

void Painter::paintDone() {
    drawn_.swap(calls_);
    drawnEnds_.swap(ends_);
    drawnBoxes_.swap(boxes_);
    hasDrawn_ = true;
    outputKept_ = true;
    paintedAt_ = frame_;
    SDL_RenderSetClipRect(&renderer_, &view_);
}

void Painter::drawRecorded(const Camera& camera, std::span<const DrawItem> items) {
    std::size_t from = 0;
    if (baseHolds(items.size())) {
        from = baseItems_;
    } else if (const std::size_t same = sameAsDrawn(); same > 0 && makeBase(camera, items, same)) {
        from = same;
    }
    if (from > 0) {
        showBase();
    } else {
        clearOutput();
    }
    for (const DrawItem& item : items.subspan(from))
        drawItem(camera, item);
    painted_.assign(1, output_);
    paintedWhole_ = true;
    paintDone();
}

bool Painter::wouldRepeat(const Camera& camera, std::span<const DrawItem> items) {
    if (!hasDrawn_) return false;
    const SDL_Rect drawnView = view_;
    record(camera, items);
    view_ = drawnView; // the overlay keeps the clip of the paint
    return calls_ == drawn_;
}

void Painter::setFrame(std::uint64_t frame) {
    frame_ = frame;
    sprites_.setFrame(frame);
    texts_.setFrame(frame);
}

std::size_t Painter::releaseUnused() {
    const std::uint64_t stamp =
        std::min(recordedAt_, frame_ > kIdleFrames ? frame_ - kIdleFrames : std::uint64_t{0});
    return sprites_.forgetUsedBefore(stamp) + texts_.forgetUsedBefore(stamp);
}

std::size_t Painter::releaseAllButShown() {
    return sprites_.forgetUsedBefore(paintedAt_) + texts_.forgetUsedBefore(paintedAt_);
}

void Painter::record(const Camera& camera, std::span<const DrawItem> items) {
    recordedAt_ = frame_;
    // The view's columns, from the top of the screen to the bottom: on a taller screen the
    // world and the canvases go on above and below the 9:16 view.
    const ScreenRect v = camera.view();
    view_ = {wholePixels(std::round(v.x)), 0, wholePixels(std::round(v.width)),
             camera.screen().height};
    area_ = view_;
    calls_.clear();
    ends_.clear();
    boxes_.clear();
    record_ = &calls_;
    dry_ = true;
    note(Call::View);
    note(view_);
    int output[2] = {0, 0};
    SDL_GetRendererOutputSize(&renderer_, &output[0], &output[1]);
    note(output);
    output_ = {0, 0, output[0], output[1]};
    ends_.push_back(calls_.size());
    for (const DrawItem& item : items) {
        boxes_.emplace_back();
        drawItem(camera, item);
        ends_.push_back(calls_.size());
    }
    dry_ = false;
    record_ = nullptr;
}

// How many leading items the last paint drew with the very calls of this one.
std::size_t Painter::sameAsDrawn() const {
    if (!hasDrawn_) return 0;
    std::size_t parts = 0, begin = 0; // the view's part, then one part per item
    auto at = [](const std::vector<std::byte>& bytes, std::size_t i) {
        return bytes.begin() + static_cast<std::ptrdiff_t>(i);
    };
    while (parts < ends_.size() && parts < drawnEnds_.size() && ends_[parts] == drawnEnds_[parts] &&
           std::equal(at(calls_, begin), at(calls_, ends_[parts]), at(drawn_, begin))) {
        begin = ends_[parts];
        ++parts;
    }
    return parts > 0 ? parts - 1 : 0;
}

bool Painter::baseHolds(std::size_t itemCount) const {
    if (!base_ || baseItems_ > itemCount) return false;
    const std::size_t end = ends_[baseItems_];
    return end == baseCalls_.size() &&
           std::equal(baseCalls_.begin(), baseCalls_.end(), calls_.begin());
}

bool Painter::makeBase(const Camera& camera, std::span<const DrawItem> items, std::size_t count) {
    if (!baseFormat_) return false;
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(&renderer_, &w, &h);
    int baseW = -1, baseH = -1;
    if (base_) SDL_QueryTexture(base_.get(), nullptr, nullptr, &baseW, &baseH);
    if (baseW != w || baseH != h) {
        base_.reset(SDL_CreateTexture(&renderer_, baseFormat_, SDL_TEXTUREACCESS_TARGET, w, h));
        if (!base_) return false;
        SDL_SetTextureBlendMode(base_.get(), SDL_BLENDMODE_NONE);
    }
    if (SDL_SetRenderTarget(&renderer_, base_.get()) != 0) {
        base_.reset();
        return false;
    }
    clearOutput();
    for (const DrawItem& item : items.first(count))
        drawItem(camera, item);
    SDL_SetRenderTarget(&renderer_, nullptr);
    baseItems_ = count;
    baseCalls_.assign(calls_.begin(), calls_.begin() + static_cast<std::ptrdiff_t>(ends_[count]));
    return true;
}

void Painter::showBase() {
    SDL_RenderSetClipRect(&renderer_, nullptr);
    SDL_RenderCopy(&renderer_, base_.get(), nullptr, nullptr);
    SDL_SetRenderDrawBlendMode(&renderer_, SDL_BLENDMODE_BLEND);
}

void Painter::clearOutput() {
    SDL_RenderSetClipRect(&renderer_, nullptr);
    SDL_SetRenderDrawColor(&renderer_, kBarColour.r, kBarColour.g, kBarColour.b, kBarColour.a);
    SDL_RenderClear(&renderer_);
    SDL_SetRenderDrawBlendMode(&renderer_, SDL_BLENDMODE_BLEND);
}

void Painter::note(std::string_view text) {
    note(text.size());
    const std::size_t at = record_ ? record_->size() : 0;
    if (!record_) return;
    record_->resize(at + text.size());
    std::memcpy(record_->data() + at, text.data(), text.size());
}

// A clip is noted with the first drawing in it: one set for an item that then draws
// nothing changes no pixel.
void Painter::noteClip() {
    if (clipNoted_) return;
    note(Call::Clip);
    note(clip_);
    clipNoted_ = true;
}

void Painter::reach(float left, float top, float right, float bottom, bool whole) {
    if (!dry_ || !record_ || boxes_.empty()) return;
    ItemBox& item = boxes_.back();
    item.box = item.box.joined(reachedPixels(left, top, right, bottom).cut(boxOf(clip_)));
    item.whole = item.whole || whole;
}

bool Painter::mayShow(const SDL_FRect& rect, bool turned) const {
    float x0 = rect.x, y0 = rect.y, x1 = rect.x + rect.w, y1 = rect.y + rect.h;
    if (turned) {
        // Turned about its centre, the picture stays inside the circle through its corners.
        const float cx = (x0 + x1) / 2, cy = (y0 + y1) / 2;
        const float radius = std::hypot(rect.w, rect.h) / 2;
        x0 = cx - radius, y0 = cy - radius, x1 = cx + radius, y1 = cy + radius;
    }
    return reachedPixels(x0, y0, x1, y1).intersects(boxOf(clip_));
}

bool Painter::setClip(const std::optional<SDL_Rect>& clip) {
    SDL_Rect area = area_;
    if (clip && !SDL_IntersectRect(&area_, &*clip, &area)) return false;
    clip_ = area;
    clipNoted_ = false;
    if (!dry_) SDL_RenderSetClipRect(&renderer_, &area);
    return true;
}

void Painter::copy(SDL_Texture* texture, const SDL_Rect* src, const SDL_FRect& dst, double degrees,
                   const SDL_FPoint* pivot) {
    noteClip();
    note(Call::Copy);
    note(src ? *src : SDL_Rect{-1, -1, -1, -1});
    note(dst);
    note(degrees);
    note(pivot != nullptr);
    if (pivot) note(*pivot);
    if (dry_) {
        if (pivot) {
            // The turned rectangle's corners about the pivot, and a pixel more for the
            // renderer's rounding of the turned picture.
            const double rad = degrees * std::numbers::pi / 180.0;
            const auto cs = static_cast<float>(std::cos(rad)),
                       sn = static_cast<float>(std::sin(rad));
            const float ox = dst.x + pivot->x, oy = dst.y + pivot->y;
            float x0 = ox, y0 = oy, x1 = ox, y1 = oy;
            for (const SDL_FPoint c :
                 {SDL_FPoint{dst.x, dst.y}, SDL_FPoint{dst.x + dst.w, dst.y},
                  SDL_FPoint{dst.x, dst.y + dst.h}, SDL_FPoint{dst.x + dst.w, dst.y + dst.h}}) {
                const float x = ox + (c.x - ox) * cs - (c.y - oy) * sn;
                const float y = oy + (c.x - ox) * sn + (c.y - oy) * cs;
                x0 = std::min(x0, x);
                y0 = std::min(y0, y);
                x1 = std::max(x1, x);
                y1 = std::max(y1, y);
            }
            reach(x0 - 1, y0 - 1, x1 + 1, y1 + 1, true);
        } else {
            // The renderer draws on whole pixels, cut down from the float rectangle; a copy
            // of another size than its source is scaled, and a scaled copy's pixels depend
            // on where it is cut.
            int w = 0, h = 0;
            if (src) {
                w = src->w;
                h = src->h;
            } else {
                SDL_QueryTexture(texture, nullptr, nullptr, &w, &h);
            }
            const bool scaled = w != wholePixels(dst.w) || h != wholePixels(dst.h);
            reach(dst.x, dst.y, dst.x + dst.w, dst.y + dst.h, scaled);
        }
        return;
    }
    if (pivot)
        SDL_RenderCopyExF(&renderer_, texture, src, &dst, degrees, pivot, SDL_FLIP_NONE);
    else
        SDL_RenderCopyF(&renderer_, texture, src, &dst);
}

void Painter::geometry(std::span<const SDL_Vertex> vertices, std::span<const int> indices) {
    noteClip();
    note(Call::Geometry);
    note(vertices.size());
    note(indices.size());
    for (const SDL_Vertex& v : vertices)
        note(v);
    for (const int i : indices)
        note(i);
    if (dry_) {
        if (vertices.empty()) return;
        float x0 = vertices[0].position.x, y0 = vertices[0].position.y, x1 = x0, y1 = y0;
        for (const SDL_Vertex& v : vertices) {
            x0 = std::min(x0, v.position.x);
            y0 = std::min(y0, v.position.y);
            x1 = std::max(x1, v.position.x);
            y1 = std::max(y1, v.position.y);
        }
        reach(x0, y0, x1, y1, false);
        return;
    }
    SDL_RenderGeometry(&renderer_, nullptr, vertices.data(), static_cast<int>(vertices.size()),
                       indices.data(), static_cast<int>(indices.size()));
}

void Painter::drawItem(const Camera& camera, const DrawItem& item) {
    const float ppu = camera.pixelsPerUnit();
    const Vec2 c = camera.worldToScreen({item.placement.centre.x, item.placement.centre.y, 0});
    const float width = std::abs(item.placement.size.x) * ppu;
    const float height = std::abs(item.placement.size.y) * ppu;
    // A place or size that is not a finite number has nowhere to be drawn.
    if (!std::isfinite(c.x) || !std::isfinite(c.y) || !std::isfinite(width) ||
        !std::isfinite(height))
        return;
    std::optional<SDL_Rect> clip;
    if (item.clip) {
        const Vec2 topLeft = camera.worldToScreen({item.clip->min.x, item.clip->max.y, 0});
        const Vec2 bottomRight = camera.worldToScreen({item.clip->max.x, item.clip->min.y, 0});
        clip = outerPixels(topLeft.x, topLeft.y, bottomRight.x, bottomRight.y);
    }
    if (!setClip(clip)) return;
    if (item.kind == DrawKind::Text)
        drawText(item, {c.x, c.y}, width, ppu);
    else
        drawPicture(item, {c.x, c.y}, width, height);
}

void Painter::drawPicture(const DrawItem& item, SDL_FPoint centre, float width, float height) {
    const DrawStyle& style = item.style;
    const Rgba tint = toRgba(style.tint);
    if (tint.a == 0 || width < 0.01f || height < 0.01f) return;
    const float fill =
        style.fillMethod == FillMethod::None ? 1.0f : std::clamp(style.fillAmount, 0.0f, 1.0f);
    if (fill <= 0) return;
    const double degrees = -static_cast<double>(item.placement.rotation); // y points down here
    const bool turned = std::abs(std::remainder(degrees, 360.0)) > 1e-3;

    if (style.preserveAspect && !item.source.empty()) {
        const float aspect = sprites_.aspect(item.source);
        if (width / height > aspect)
            width = height * aspect;
        else
            height = width / aspect;
    }
    // Whole pixels when upright, so the picture is drawn one to one and stays sharp.
    const int tw = pixelsFor(width), th = pixelsFor(height);
    SDL_FRect full{centre.x - width / 2, centre.y - height / 2, width, height};
    if (!turned) {
        full = {std::round(centre.x - static_cast<float>(tw) / 2),
                std::round(centre.y - static_cast<float>(th) / 2), static_cast<float>(tw),
                static_cast<float>(th)};
    }
    SDL_FRect dst = full;
    SDL_Rect src{0, 0, tw, th};
    if (style.fillMethod == FillMethod::Horizontal) {
        dst.w = full.w * fill;
        src.w = std::max(1, static_cast<int>(std::lround(static_cast<float>(tw) * fill)));
    } else if (style.fillMethod == FillMethod::Vertical) {
        dst.h = full.h * fill;
        dst.y = full.y + full.h - dst.h;
        src.h = std::max(1, static_cast<int>(std::lround(static_cast<float>(th) * fill)));
        src.y = th - src.h;
    }
    const SDL_FPoint pivot{full.x + full.w / 2 - dst.x, full.y + full.h / 2 - dst.y};

    if (item.source.empty()) {
        fillQuad(dst, pivot, turned ? degrees : 0.0, tint);
        return;
    }
    // A sprite wholly outside what may be drawn on (the view, its own clip, the area being
    // painted) is neither rasterised nor drawn: a panel waiting beside the view costs no
    // texture until it slides in.
    if (!mayShow(full, turned)) return;
    note(Call::Sprite);
    note(std::string_view(item.source));
    note(tw);
    note(th);
    SDL_Texture* texture = sprites_.texture(item.source, tw, th);
    note(texture != nullptr);
    if (!texture) return;
    // An SVG texture is tw x th unless it is a resizing sprite's larger stand-in; another
    // picture has its own size. A texture of another size is drawn scaled, the fill too.
    int texW = tw, texH = th;
    SDL_QueryTexture(texture, nullptr, nullptr, &texW, &texH);
    if (texW != tw || texH != th) {
        const float sx = static_cast<float>(texW) / static_cast<float>(tw);
        const float sy = static_cast<float>(texH) / static_cast<float>(th);
        src = {static_cast<int>(std::lround(static_cast<float>(src.x) * sx)),
               static_cast<int>(std::lround(static_cast<float>(src.y) * sy)),
               std::max(1, static_cast<int>(std::lround(static_cast<float>(src.w) * sx))),
               std::max(1, static_cast<int>(std::lround(static_cast<float>(src.h) * sy)))};
    }
    note(tint);
    if (!dry_) {
        SDL_SetTextureColorMod(texture, tint.r, tint.g, tint.b);
        SDL_SetTextureAlphaMod(texture, tint.a);
    }
    copy(texture, &src, dst, turned ? degrees : 0.0, turned ? &pivot : nullptr);
}

void Painter::drawText(const DrawItem& item, SDL_FPoint centre, float width, float pixelsPerUnit) {
    const DrawStyle& style = item.style;
    const Rgba colour = toRgba(style.tint);
    int size = wholePixels(std::round(style.fontSize * pixelsPerUnit));
    if (colour.a == 0 || size <= 0) return;
    if (style.shrinkToFit && width >= 1)
        size = texts_.fittingSize(item.source, size, style.bold, wholePixels(width));
    note(Call::Text);
    note(std::string_view(item.source));
    note(size);
    note(style.bold);
    note(colour);
    const TextTexture line = texts_.get(item.source, size, style.bold, colour);
    note(line.texture != nullptr);
    if (!line.texture) return;
    const auto w = static_cast<float>(line.width), h = static_cast<float>(line.height);
    float x = centre.x - w / 2;
    if (style.alignment == TextAlignment::Left) x = centre.x - width / 2;
    if (style.alignment == TextAlignment::Right) x = centre.x + width / 2 - w;
    const SDL_FRect dst{std::round(x), std::round(centre.y - h / 2), w, h};
    const double degrees = -static_cast<double>(item.placement.rotation);
    if (std::abs(std::remainder(degrees, 360.0)) > 1e-3) {
        const SDL_FPoint pivot{centre.x - dst.x, centre.y - dst.y};
        copy(line.texture, nullptr, dst, degrees, &pivot);
    } else {
        copy(line.texture, nullptr, dst, 0.0, nullptr);
    }
}

void Painter::fillQuad(SDL_FRect rect, SDL_FPoint pivot, double degrees, Rgba colour) {
    if (degrees == 0.0) {
        noteClip();
        note(Call::Fill);
        note(colour);
        note(rect);
        if (dry_) {
            reach(rect.x, rect.y, rect.x + rect.w, rect.y + rect.h, false);
            return;
        }
        SDL_SetRenderDrawColor(&renderer_, colour.r, colour.g, colour.b, colour.a);
        SDL_RenderFillRectF(&renderer_, &rect);
        return;
    }
    const double rad = degrees * std::numbers::pi / 180.0;
    const auto cs = static_cast<float>(std::cos(rad)), sn = static_cast<float>(std::sin(rad));
    const SDL_FPoint origin{rect.x + pivot.x, rect.y + pivot.y};
    const std::array<SDL_FPoint, 4> corners = {SDL_FPoint{rect.x, rect.y},
                                               {rect.x + rect.w, rect.y},
                                               {rect.x + rect.w, rect.y + rect.h},
                                               {rect.x, rect.y + rect.h}};
    std::array<SDL_Vertex, 4> v{};
    for (std::size_t i = 0; i < 4; ++i) {
        const float dx = corners[i].x - origin.x, dy = corners[i].y - origin.y;
        v[i].position = {origin.x + dx * cs - dy * sn, origin.y + dx * sn + dy * cs};
        v[i].color = sdlColour(colour);
    }
    const std::array<int, 6> indices = {0, 1, 2, 0, 2, 3};
    geometry(v, indices);
}

void Painter::fillRect(const ScreenRect& r, Rgba colour) {
    fillQuad({r.x, r.y, r.width, r.height}, {}, 0.0, colour);
}

void Painter::fillRoundedRect(const ScreenRect& r, float radius, Rgba colour) {
    radius = std::clamp(radius, 0.0f, std::min(r.width, r.height) / 2);
    if (radius < 1) {
        fillRect(r, colour);
        return;
    }
    // A fan around the centre through the four quarter circles.
    constexpr int kSteps = 8; // per corner
    std::vector<SDL_Vertex> v;
    v.reserve(4 * (kSteps + 1) + 1);
    const SDL_Color c = sdlColour(colour);
    v.push_back({{r.x + r.width / 2, r.y + r.height / 2}, c, {}});
    const std::array<SDL_FPoint, 4> centres = {SDL_FPoint{r.x + r.width - radius, r.y + radius},
                                               {r.x + radius, r.y + radius},
                                               {r.x + radius, r.y + r.height - radius},
                                               {r.x + r.width - radius, r.y + r.height - radius}};
    for (int corner = 0; corner < 4; ++corner) {
        for (int s = 0; s <= kSteps; ++s) {
            // Screen y points down: start at the top-right corner going anticlockwise on screen.
            const double a = (corner * 90.0 + 90.0 * s / kSteps) * std::numbers::pi / 180.0;
            const SDL_FPoint p = centres[static_cast<std::size_t>(corner)];
            v.push_back({{p.x + radius * static_cast<float>(std::cos(a)),
                          p.y - radius * static_cast<float>(std::sin(a))},
                         c,
                         {}});
        }
    }
    std::vector<int> indices;
    const int ring = static_cast<int>(v.size()) - 1;
    for (int i = 0; i < ring; ++i) {
        indices.push_back(0);
        indices.push_back(1 + i);
        indices.push_back(1 + (i + 1) % ring);
    }
    geometry(v, indices);
}

void Painter::text(std::string_view text, float pixelSize, bool bold, Rgba colour,
                   const ScreenRect& box, TextAlignment alignment) {
    DrawItem item;
    item.kind = DrawKind::Text;
    item.source = text;
    item.style.tint = {static_cast<float>(colour.r) / 255, static_cast<float>(colour.g) / 255,
                       static_cast<float>(colour.b) / 255, static_cast<float>(colour.a) / 255};
    item.style.fontSize = pixelSize;
    item.style.bold = bold;
    item.style.alignment = alignment;
    drawText(item, {box.x + box.width / 2, box.y + box.height / 2}, box.width, 1.0f);
}

void Painter::resetCaches() {
    base_.reset();
    outputKept_ = false;
    sprites_.clear();
    texts_.clear();
}

} // namespace engine::sdl
