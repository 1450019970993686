// The skins' data asset: a good set passes, and each kind of mistake is refused with the
// field named.
#include <string>

#include <gtest/gtest.h>

#include "game/economy/SkinSet.hpp"

namespace {

using quorbel::SkinSet;

void makeGood(SkinSet& set) {
    set.skins = {{"cells/piece-cell.svg", {1, 1, 1, 1}},
                 {"cells/cell-red.svg", {0.7f, 0.8f, 1, 1}}};
}

TEST(SkinSet, AGoodSetPassesAndAnUnknownNumberIsTheDefaultSkin) {
    SkinSet set;
    makeGood(set);
    EXPECT_EQ(set.validate(), std::nullopt);
    EXPECT_EQ(set.skin(1).piece, "cells/cell-red.svg");
    EXPECT_EQ(set.skin(7).piece, "cells/piece-cell.svg");
    EXPECT_EQ(set.skin(-1).piece, "cells/piece-cell.svg");
}

struct Mistake {
    const char* name;
    void (*make)(SkinSet&);
    const char* named;
};

class SkinSetMistakes : public ::testing::TestWithParam<Mistake> {};

TEST_P(SkinSetMistakes, AreRefusedWithTheFieldNamed) {
    SkinSet set;
    makeGood(set);
    GetParam().make(set);
    const auto error = set.validate();
    ASSERT_TRUE(error);
    EXPECT_NE(error->find(GetParam().named), std::string::npos) << *error;
}

INSTANTIATE_TEST_SUITE_P(
    , SkinSetMistakes,
    ::testing::Values(
        Mistake{"NoSkins", [](SkinSet& s) { s.skins.clear(); }, "'skins'"},
        Mistake{"NoPicture", [](SkinSet& s) { s.skins[1].piece.clear(); }, "skins[1].piece"},
        Mistake{"NotASprite", [](SkinSet& s) { s.skins[0].piece = "cell.png"; }, "skins[0].piece"},
        Mistake{"TintAboveOne", [](SkinSet& s) { s.skins[1].tint.g = 1.5f; }, "skins[1].tint"},
        Mistake{"SeeThroughTint", [](SkinSet& s) { s.skins[1].tint.a = 0.5f; }, "skins[1].tint"}),
    [](const auto& p) { return std::string(p.param.name); });

} // namespace
