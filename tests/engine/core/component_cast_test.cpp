// componentAs: the answer kept for each concrete type is what dynamic_cast gives, whichever
// type is asked about first and however often.
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/component.hpp"
#include "engine/core/component_cast.hpp"

namespace {

struct Shape : engine::Component {};
struct Round : Shape {};
struct Ball : Round {};
struct Square : Shape {};
struct Other : engine::Component {};

template <class T> void expectLikeDynamicCast(const std::vector<engine::Component*>& all) {
    for (int pass = 0; pass < 2; ++pass)
        for (engine::Component* c : all)
            EXPECT_EQ(engine::componentAs<T>(c), dynamic_cast<T*>(c))
                << typeid(*c).name() << " as " << typeid(T).name() << ", pass " << pass;
}

TEST(ComponentCast, EveryAnswerIsTheDynamicCastsForEveryTypeAskedAbout) {
    std::vector<std::unique_ptr<engine::Component>> owned;
    owned.push_back(std::make_unique<Ball>());
    owned.push_back(std::make_unique<Shape>());
    owned.push_back(std::make_unique<Round>());
    owned.push_back(std::make_unique<Square>());
    owned.push_back(std::make_unique<Other>());
    owned.push_back(std::make_unique<Ball>());
    std::vector<engine::Component*> all;
    for (const auto& c : owned)
        all.push_back(c.get());

    expectLikeDynamicCast<Round>(all);
    expectLikeDynamicCast<Ball>(all);
    expectLikeDynamicCast<Shape>(all);
    expectLikeDynamicCast<Square>(all);
    expectLikeDynamicCast<Other>(all);
    EXPECT_EQ(engine::componentAs<Shape>(nullptr), nullptr);

    EXPECT_EQ(owned[0]->castIndex(), owned[5]->castIndex()) << "one number per type";
    for (std::size_t i = 0; i < 5; ++i)
        for (std::size_t j = i + 1; j < 5; ++j)
            EXPECT_NE(owned[i]->castIndex(), owned[j]->castIndex()) << i << " and " << j;
}

} // namespace
