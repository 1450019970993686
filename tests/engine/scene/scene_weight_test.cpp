// What one file may make is bounded: templates holding instances of one another multiply
// (nine files under 1 KB, each holding ten instances of the next, would ask for 10^8
// objects), and a file that passes the bound fails to load at once, naming the file and the
// object where it passed it, before it has made much more than the bound.
#include <string>

#include <gtest/gtest.h>

#include "engine/scene/assets.hpp"
#include "engine/scene/scene_file.hpp"
#include "support/engine_fixture.hpp"

namespace {

using engine::SceneFileParser;

struct Heavy {
    const char* name;
    const char* objects;    ///< the scene's objects
    const char* mustSay[2]; ///< fragments the message must hold
};

void PrintTo(const Heavy& c, std::ostream* os) {
    *os << c.name;
}

class HeavyScenes : public testing_support::EngineFixture,
                    public ::testing::WithParamInterface<Heavy> {
public:
    void SetUp() override {
        buildList(R"(["Main"])");
        // templates/tens-K.json: ten instances of tens-(K-1), (10^(K+1) - 1) / 9 objects.
        asset("templates/tens-0.json", R"({"template": {"name": "T"}})");
        for (int k = 1; k <= 9; ++k) {
            std::string children;
            for (int i = 0; i < 10; ++i)
                children += std::string(i ? ", " : "") + R"({"instance": "templates/tens-)" +
                            std::to_string(k - 1) + R"(.json", "name": "c)" + std::to_string(i) +
                            "\"}";
            asset("templates/tens-" + std::to_string(k) + ".json",
                  R"({"template": {"name": "T", "children": [)" + children + "]}}");
        }
        // One object whose field holds 6000 numbers, and ten instances of it.
        std::string numbers;
        for (int i = 0; i < 6000; ++i)
            numbers += std::string(i ? "," : "") + std::to_string(i);
        asset(
            "templates/numbers.json",
            R"({"template": {"name": "N", "components": [{"type": "FieldBag", "fields": {"numbers": [)" +
                numbers + "]}}]}}");
        std::string tenNumbers;
        for (int i = 0; i < 10; ++i)
            tenNumbers += std::string(i ? ", " : "") +
                          R"({"instance": "templates/numbers.json", "name": "n)" +
                          std::to_string(i) + "\"}";
        asset("templates/ten-numbers.json",
              R"({"template": {"name": "TN", "children": [)" + tenNumbers + "]}}");
    }
};

TEST_P(HeavyScenes, FailAtOnceNamingTheFile) {
    static_assert(SceneFileParser::maxWeight == 50'000, "the cases below are sized for it");
    scene("Main", GetParam().objects);
    expectRefused("Main", GetParam().mustSay);
}

INSTANTIATE_TEST_SUITE_P(
    , HeavyScenes,
    ::testing::Values(
        Heavy{"TenToTheEighthObjects",
              R"([{"instance": "templates/tens-9.json"}])",
              {"templates/tens-5.json: object 'T/c4': the file makes more than 50000 objects",
               "templates/tens-9.json"}},
        Heavy{"JustPastTheBound",
              R"([{"instance": "templates/tens-5.json"}])",
              {"templates/tens-5.json: object 'T/c4'", "more than 50000"}},
        Heavy{"FieldValuesThatMultiply",
              R"([{"instance": "templates/ten-numbers.json"}])",
              {"templates/ten-numbers.json: object 'TN/n8'", "field values"}},
        Heavy{
            "ATemplateAFieldRefersTo",
            R"([{"name": "Spawner", "components": [{"type": "FieldBag", "fields": {"prefab": "templates/tens-9.json"}}]}])",
            {"field 'prefab'", "templates/tens-5.json: object 'T/c4'"}},
        Heavy{
            "InstancesSideBySide",
            R"([{"instance": "templates/tens-4.json", "name": "a"}, {"instance": "templates/tens-4.json", "name": "b"},
                  {"instance": "templates/tens-4.json", "name": "c"}, {"instance": "templates/tens-4.json", "name": "d"},
                  {"instance": "templates/tens-4.json", "name": "e"}])",
            {"scenes/Main.scene.json: object 'e'", "more than 50000"}},
        Heavy{"AddedChildren",
              R"([{"instance": "templates/tens-1.json", "addChildren": [
                   {"instance": "templates/tens-4.json", "name": "a"}, {"instance": "templates/tens-4.json", "name": "b"},
                   {"instance": "templates/tens-4.json", "name": "c"}, {"instance": "templates/tens-4.json", "name": "d"},
                   {"instance": "templates/tens-4.json", "name": "e"}]}])",
              {"scenes/Main.scene.json: object 'T/e'", "more than 50000"}}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(HeavyScenes, AFileWithinTheBoundLoadsWhole) {
    scene("Main", R"([{"instance": "templates/tens-4.json", "name": "Top"}])");
    load("Main");
    EXPECT_NE(engine().find("Top/c9/c9/c9/c9"), nullptr);
    EXPECT_EQ(engine::treeWeight(engine().assets().scene("Main")->roots.at(0)), 11'111u);
}

} // namespace
