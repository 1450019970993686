// The engine calls onUpdate every frame only on components whose type declares one: the
// registry tells them apart, whether the declaration is public, private or in a base
// between the type and Component.
#include <gtest/gtest.h>

#include "engine/core/component.hpp"
#include "engine/scene/registry.hpp"

namespace {

class Plain : public engine::Component {};
class Public : public engine::Component {
public:
    void onUpdate() override {}
};
class Private : public engine::Component {
    void onUpdate() override {}
};
class FromBase : public Public {};
class PlainBelowPlain : public Plain {};

TEST(UpdateCalls, TheRegistryKnowsWhichTypesUpdate) {
    engine::Registry registry;
    registry.component<Plain>("Plain");
    registry.component<Public>("Public");
    registry.component<Private>("Private");
    registry.component<FromBase>("FromBase");
    registry.component<PlainBelowPlain>("PlainBelowPlain");
    struct Case {
        const char* type;
        bool updates;
    };
    const Case cases[] = {{"Plain", false},
                          {"Public", true},
                          {"Private", true},
                          {"FromBase", true},
                          {"PlainBelowPlain", false}};
    for (const Case& c : cases) {
        const engine::TypeInfo* info = registry.find(c.type);
        ASSERT_NE(info, nullptr) << c.type;
        EXPECT_EQ(info->updates, c.updates) << c.type;
    }
}

} // namespace
