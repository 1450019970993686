// The world placement an object keeps between reads: after any change of a transform, a
// rect or a parent, every object reads exactly what a tree built afresh with the same
// values reads (the same float, bit for bit), whatever had been read before the change.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/log.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/core/scheduler.hpp"
#include "engine/core/world.hpp"
#include "engine/ui/ui_rect.hpp"

namespace {

using engine::SceneObject;
using engine::Vec2;
using engine::Vec3;

struct OneWorld {
    engine::Log log;
    engine::DelayedCalls delayed;
    engine::Routines routines;
    engine::World world{engine::World::Services{log, delayed, routines}};
};

/// Everything of an object's placement that can be read, for comparing.
struct Read {
    std::string path;
    Vec3 position, scale, local, pointOne;
    Vec2 rectSize;
};

void readAll(const SceneObject& o, std::vector<Read>& out) {
    out.push_back({o.path(), o.position(), o.lossyScale(), o.localPosition(),
                   o.transformPoint({1, 1, 0}), o.rect() ? o.rect()->size() : Vec2{}});
    for (const auto& child : o.children())
        readAll(*child, out);
}

std::vector<Read> readWorld(const engine::World& world) {
    std::vector<Read> out;
    for (const auto& root : world.sceneRoots())
        readAll(*root, out);
    return out;
}

/// A copy of `from` under `parent` in `world`, its values set before anything below it is
/// made, and nothing read but what making it reads.
void copyTree(engine::World& world, const SceneObject& from, SceneObject* parent) {
    SceneObject& to = world.createObject(from.name(), parent);
    if (const engine::UiRect* r = from.rect()) {
        engine::UiRect& copy = to.addRect();
        copy.setAnchorMin(r->anchorMin());
        copy.setAnchorMax(r->anchorMax());
        copy.setPivot(r->pivot());
        copy.setSizeDelta(r->sizeDelta());
        copy.setAnchoredPosition(r->anchoredPosition());
    }
    to.setLocalPosition({to.localPosition().x, to.localPosition().y, from.localPosition().z});
    if (!from.rect()) to.setLocalPosition(from.localPosition());
    to.setLocalScale(from.localScale());
    to.setLocalEulerAngles(from.localEulerAngles());
    for (const auto& child : from.children())
        copyTree(world, *child, &to);
}

/// Root (rect, scaled) > Panel (rect, stretched) > Holder (no rect, turned) > Leaf (rect);
/// Root > Other (no rect) > Deep (no rect).
struct Tree {
    explicit Tree(engine::World& world)
        : root(world.createObject("Root")), panel(world.createObject("Panel", &root)),
          holder(world.createObject("Holder", &panel)), leaf(world.createObject("Leaf", &holder)),
          other(world.createObject("Other", &root)), deep(world.createObject("Deep", &other)) {
        engine::UiRect& r = root.addRect();
        r.setSizeDelta({400, 200});
        r.setPivot({0.3f, 0.6f});
        root.setLocalScale({2, 2, 1});
        engine::UiRect& p = panel.addRect();
        p.setAnchorMin({0.1f, 0});
        p.setAnchorMax({0.9f, 1});
        p.setSizeDelta({-20, -10});
        p.setAnchoredPosition({3, 4});
        holder.setLocalPosition({5, 6, 1});
        holder.setLocalEulerAngles({0, 0, 30});
        engine::UiRect& l = leaf.addRect();
        l.setAnchorMin({0, 0});
        l.setAnchorMax({1, 0.5f});
        l.setAnchoredPosition({7, -2});
        other.setLocalPosition({100, 0, 0});
        other.setLocalScale({0.5f, 3, 1});
        deep.setLocalPosition({-1, 2, 0});
    }
    SceneObject &root, &panel, &holder, &leaf, &other, &deep;
};

struct Change {
    const char* name;
    std::function<void(Tree&)> apply;
};

class KeptPlacement : public ::testing::TestWithParam<Change> {};

TEST_P(KeptPlacement, EveryReadAfterAChangeIsWhatAFreshTreeReads) {
    // Read before the change: everything, or only the world positions of the objects at the
    // bottom of the tree (computed through parents that keep nothing of their own).
    for (const bool leavesOnly : {false, true}) {
        SCOPED_TRACE(leavesOnly ? "the leaves read before" : "everything read before");
        OneWorld changed;
        Tree tree(changed.world);
        if (leavesOnly) {
            for (const SceneObject* o : {&tree.leaf, &tree.deep})
                static_cast<void>(o->position());
        } else {
            static_cast<void>(readWorld(changed.world));
        }
        GetParam().apply(tree);
        const std::vector<Read> got = readWorld(changed.world);

        OneWorld fresh;
        for (const auto& root : changed.world.sceneRoots())
            copyTree(fresh.world, *root, nullptr);
        const std::vector<Read> want = readWorld(fresh.world);

        ASSERT_EQ(got.size(), want.size());
        for (std::size_t i = 0; i < got.size(); ++i) {
            SCOPED_TRACE(got[i].path);
            EXPECT_EQ(got[i].path, want[i].path);
            EXPECT_EQ(got[i].position, want[i].position);
            EXPECT_EQ(got[i].scale, want[i].scale);
            EXPECT_EQ(got[i].local, want[i].local);
            EXPECT_EQ(got[i].pointOne, want[i].pointOne);
            EXPECT_EQ(got[i].rectSize.x, want[i].rectSize.x);
            EXPECT_EQ(got[i].rectSize.y, want[i].rectSize.y);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Changes, KeptPlacement,
    ::testing::Values(Change{"RootMoved",
                             [](Tree& tree) {
                                 tree.root.setLocalPosition({9, -8, 2});
                             }},
                      Change{"RootScaled",
                             [](Tree& tree) {
                                 tree.root.setLocalScale({1.5f, 0.25f, 1});
                             }},
                      Change{"RootRectResized",
                             [](Tree& tree) {
                                 tree.root.rect()->setSizeDelta({640, 480});
                             }},
                      Change{"RootPivotMoved",
                             [](Tree& tree) {
                                 tree.root.rect()->setPivot({0, 1});
                             }},
                      Change{"PanelAnchorsChanged",
                             [](Tree& tree) {
                                 tree.panel.rect()->setAnchorMax({0.5f, 0.5f});
                             }},
                      Change{"PanelTurned",
                             [](Tree& tree) {
                                 tree.panel.setLocalEulerAngles({0, 0, -45});
                             }},
                      // A parent without a rect between the leaf and the rects above.
                      Change{"HolderMoved",
                             [](Tree& tree) {
                                 tree.holder.setLocalPosition({-5, 16, 1});
                             }},
                      Change{"HolderTurned",
                             [](Tree& tree) {
                                 tree.holder.setLocalEulerAngles({0, 0, 90});
                             }},
                      Change{"HolderScaled",
                             [](Tree& tree) {
                                 tree.holder.setLocalScale({3, 3, 1});
                             }},
                      Change{"HolderGivenARect",
                             [](Tree& tree) {
                                 tree.holder.addRect().setSizeDelta({50, 60});
                             }},
                      Change{"OtherScaled",
                             [](Tree& tree) {
                                 tree.other.setLocalScale({-1, 1, 1});
                             }},
                      Change{"LeafMovedUnderOtherKeepingItsWorldPlace",
                             [](Tree& tree) { tree.leaf.setParent(&tree.other, true); }},
                      Change{"LeafMovedUnderOtherKeepingItsLocalPlace",
                             [](Tree& tree) { tree.leaf.setParent(&tree.other, false); }},
                      Change{"OtherMovedUnderTheLeaf",
                             [](Tree& tree) { tree.other.setParent(&tree.leaf, false); }},
                      Change{"HolderMadeARoot",
                             [](Tree& tree) { tree.holder.setParent(nullptr, false); }},
                      Change{"DeepPlacedInTheWorld",
                             [](Tree& tree) {
                                 tree.deep.setPosition({50, 60, 0});
                             }},
                      Change{"LeafPlacedInTheWorld",
                             [](Tree& tree) {
                                 tree.leaf.setPosition({-30, 20, 0});
                             }}),
    [](const ::testing::TestParamInfo<Change>& param) { return std::string(param.param.name); });

} // namespace
