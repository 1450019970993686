// Every button's words fit inside the button with room to spare, in every scene of the
// build list: each label is drawn alone with the real font and its painted width is
// compared with the width of its button. Hidden panels are shown for the measurement.
#ifdef QUORBEL_HAVE_SDL
#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/ui/canvas.hpp"
#include "engine/ui/draw_list.hpp"
#include "engine/ui/ui_controls.hpp"
#include "engine/ui/ui_graphics.hpp"
#include "engine/ui/ui_rect.hpp"
#include "platform/sdl/offscreen.hpp"
#include "support/game_harness.hpp"

namespace {

/// A button's words may fill this share of its width at most.
constexpr float kFill = 0.88f;

struct SceneCase {
    std::string scene;
};
void PrintTo(const SceneCase& c, std::ostream* out) {
    *out << c.scene;
}

std::vector<SceneCase> buildList() {
    std::ifstream in(std::string(QUORBEL_ASSETS_DIR) + "/build.json");
    const nlohmann::json doc = nlohmann::json::parse(in);
    std::vector<SceneCase> cases;
    for (const auto& name : doc["scenes"])
        cases.push_back({name.get<std::string>()});
    return cases;
}

class LabelsFit : public ::testing::TestWithParam<SceneCase> {};

TEST_P(LabelsFit, EveryButtonsWordsFitInsideIt) {
    testing_support::GameHarness game;
    ASSERT_TRUE(game.load(GetParam().scene)) << game.errors();
    game.step(2);
    // Panels that open later are measured too.
    game.engine().forEachObject([](engine::SceneObject& o) { o.setActive(true); });
    std::string error;
    auto canvas = engine::sdl::OffscreenRenderer::create(game.engine(), {1080, 1920}, error);
    ASSERT_TRUE(canvas) << error;
    const float k = engine::Canvas::kWorldScale;

    int checked = 0;
    game.engine().forEachObject([&](engine::SceneObject& button) {
        if (!button.activeInHierarchy() || !button.getComponent<engine::Button>()) return;
        const engine::UiRect* rect = button.rect();
        if (!rect) return;
        const float width = rect->size().x * button.localScale().x; // canvas units = pixels here
        for (const auto& child : button.children()) {
            const auto* label = child->getComponent<engine::TextLabel>();
            if (!label || !child->activeInHierarchy() || label->text().empty()) continue;
            engine::DrawItem item;
            item.kind = engine::DrawKind::Text;
            item.source = label->text();
            item.style.tint = label->color();
            item.style.fontSize = label->fontSize() * k;
            item.style.bold = label->bold();
            const engine::Vec3 at = child->position();
            item.placement = {{at.x, at.y}, {1080 * k, label->fontSize() * 2 * k}, 0};
            canvas->draw(std::vector<engine::DrawItem>{item});
            const auto pixels = canvas->read();
            const auto background = pixels.at(0, 0);
            int left = pixels.width, right = -1;
            for (int y = 0; y < pixels.height; ++y)
                for (int x = 0; x < pixels.width; ++x)
                    if (!(pixels.at(x, y) == background)) {
                        left = std::min(left, x);
                        right = std::max(right, x);
                    }
            ++checked;
            EXPECT_LE(static_cast<float>(right - left + 1), width * kFill)
                << "\"" << label->text() << "\" on " << button.path() << " (" << width << " wide)";
        }
    });
    SUCCEED() << checked << " labels";
}

INSTANTIATE_TEST_SUITE_P(EveryScene, LabelsFit, ::testing::ValuesIn(buildList()),
                         [](const ::testing::TestParamInfo<SceneCase>& param) {
                             return param.param.scene;
                         });

} // namespace
#endif
