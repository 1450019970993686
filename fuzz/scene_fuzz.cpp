// Scene, template, scene-template and data-asset files and the build list on arbitrary bytes, read
// the way the game reads them: from a file under an assets folder, with the game's registry. The
// only way to fail is a LoadError; anything else thrown, or a crash, is a finding. What
// loads must be usable.
#include "fuzz_support.hpp"

#include "engine/audio/audio_clip.hpp"
#include "engine/scene/assets.hpp"
#include "engine/scene/scene_file.hpp"
#include "game/board/ShapeData.hpp"
#include "game/board/SquareTextureData.hpp"
#include "game/game_types.hpp"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

using quorbel::ShapeData;
using quorbel::SquareTextureData;

namespace {

constexpr std::string_view sceneName = "Fuzz";
/// The one file every reader is pointed at: a scene path serves as well for the others.
const std::string fileInAssets = "scenes/" + std::string(sceneName) + ".scene.json";

struct Setup {
    fuzz::ScratchFolder assets;
    std::shared_ptr<const engine::Registry> registry = quorbel::gameRegistry();
    const engine::TypeInfo& shapeType = *registry->find<ShapeData>();
    const engine::TypeInfo& textureType = *registry->find<SquareTextureData>();
    const engine::TypeInfo& clipType = *registry->find<engine::AudioClip>();

    Setup() {
        std::filesystem::create_directory(assets.path() / "scenes");
        // Fixed templates the input may make instances of, or base a scene on.
        std::filesystem::create_directory(assets.path() / "templates");
        fuzz::writeFile(assets.path() / "templates/fuzz-item.json", R"({"template": {
          "name": "Item", "components": [{"type": "LineIndicator"}, {"type": "Config"}],
          "children": [{"name": "Label", "children": [{"name": "Text"}]}, {"name": "Badge"}]}})");
        fuzz::writeFile(assets.path() / "templates/fuzz-level.json", R"({"objects": [
          {"name": "Canvas", "children": [{"name": "Board", "components": [{"type": "Config"}]}]},
          {"name": "Events", "components": [{"type": "GameEvents"}]}]})");
    }
};

Setup& setup() {
    static Setup instance;
    return instance;
}

/// Runs one reader on a fresh Assets (nothing cached from an earlier run).
template <class Read> void read(std::string_view step, Read&& body) {
    engine::Assets assets(setup().assets.path(), *setup().registry);
    try {
        body(assets);
    } catch (const engine::LoadError&) {
        // the file's fault, reported as it should be
    } catch (const std::exception& e) {
        fuzz::unexpected(step, e);
    }
}

void checkShape(const ShapeData& shape) {
    int cells = 0;
    for (int r = 0; r < shape.rows; ++r)
        for (int c = 0; c < shape.columns; ++c)
            cells += shape.cell(r, c) ? 1 : 0;
    if (cells == 0 || cells != shape.cellCount())
        fuzz::finding("a shape loaded with " + std::to_string(cells) + " cells, cellCount " +
                      std::to_string(shape.cellCount()));
}

void checkTextures(SquareTextureData& textures) {
    // Two turns of the colour cycle.
    const std::size_t steps = 2 * textures.activeSquareTextures.size();
    for (std::size_t i = 0; i < steps; ++i) {
        textures.UpdateColors(static_cast<std::int32_t>(i));
        const auto index = static_cast<std::size_t>(textures.GetCurrentColorIndex());
        if (index >= textures.activeSquareTextures.size())
            fuzz::finding("colour index " + std::to_string(index) + " is outside the cycle");
    }
}

void checkClip(const engine::AudioClip& clip) {
    if (clip.name.empty() || !(clip.duration > 0) ||
        !(clip.synth.is_null() || clip.synth.json().is_object()))
        fuzz::finding("a clip loaded without a name, a duration or a usable synth field");
    if (!clip.file.empty()) {
        try {
            engine::Assets::checkAssetPath(clip.file);
        } catch (const engine::LoadError&) {
            fuzz::finding("a clip loaded with a file outside the assets folder: " + clip.file);
        }
    }
}

/// What a file resolves to is a tree the builder can take as it is: names that are usable
/// and unique among siblings, objects kept across loads only at the root, depth in bounds.
void checkTree(const engine::ObjectDesc& desc, int depth) {
    if (depth > engine::SceneFileParser::maxObjectDepth)
        fuzz::finding("objects nest " + std::to_string(depth) + " levels deep");
    if (depth > 1 && desc.keepAcrossLoads)
        fuzz::finding("a child is kept across loads: " + desc.name);
    std::vector<std::string> names;
    for (const engine::ObjectDesc& child : desc.children) {
        if (child.name.empty() || child.name.find('/') != std::string::npos)
            fuzz::finding("an object named '" + child.name + "'");
        for (const std::string& n : names)
            if (n == child.name) fuzz::finding("two children named " + n);
        names.push_back(child.name);
        for (const engine::ComponentDesc& c : child.components)
            if (!c.type || !c.fields.is_object())
                fuzz::finding("a component without type or fields");
        checkTree(child, depth + 1);
    }
}

void checkRoots(const std::vector<engine::ObjectDesc>& roots) {
    engine::ObjectDesc top;
    top.children = roots;
    checkTree(top, 0);
}

void checkBuildList(const std::vector<std::string>& scenes) {
    for (std::size_t i = 0; i < scenes.size(); ++i) {
        try {
            engine::Assets::checkAssetPath(scenes[i]);
        } catch (const engine::LoadError&) {
            fuzz::finding("a scene name outside the assets folder: " + scenes[i]);
        }
        for (std::size_t j = 0; j < i; ++j)
            if (scenes[j] == scenes[i]) fuzz::finding("a scene listed twice: " + scenes[i]);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    fuzz::writeFile(setup().assets.path() / fileInAssets, bytes);
    fuzz::writeFile(setup().assets.path() / "build.json", bytes);

    read("scene", [](engine::Assets& assets) { checkRoots(assets.scene(sceneName)->roots); });
    read("template",
         [](engine::Assets& assets) { checkRoots({assets.templateAt(fileInAssets)->root}); });
    read("scene template",
         [](engine::Assets& assets) { checkRoots(assets.sceneTemplateAt(fileInAssets)->roots); });
    read("ShapeData asset", [](engine::Assets& assets) {
        auto& asset = assets.asset(fileInAssets, setup().shapeType);
        checkShape(*static_cast<ShapeData*>(setup().shapeType.cast(asset)));
    });
    read("SquareTextureData asset", [](engine::Assets& assets) {
        auto& asset = assets.asset(fileInAssets, setup().textureType);
        checkTextures(*static_cast<SquareTextureData*>(setup().textureType.cast(asset)));
    });
    read("AudioClip asset", [](engine::Assets& assets) {
        auto& asset = assets.asset(fileInAssets, setup().clipType);
        checkClip(*static_cast<engine::AudioClip*>(setup().clipType.cast(asset)));
    });
    read("build list", [](engine::Assets& assets) { checkBuildList(assets.buildList()); });
    return 0;
}
