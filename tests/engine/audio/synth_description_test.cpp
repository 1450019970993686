// A sound file's synthesiser description, kept until the sound first plays: what counts as
// none, that copies share the one value, and that it renders as the same JSON would.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/audio/synth.hpp"
#include "engine/audio/synth_description.hpp"

namespace {

using engine::SynthDescription;
using Json = nlohmann::json;

TEST(SynthDescription, NoneIsNullWhetherAbsentOrWrittenAsNull) {
    for (const SynthDescription& none : {SynthDescription(), SynthDescription(Json(nullptr))}) {
        EXPECT_TRUE(none.is_null());
        EXPECT_TRUE(none.json().is_null());
    }
    EXPECT_FALSE(SynthDescription(Json::object()).is_null()) << "an empty object is a description";
    EXPECT_FALSE(SynthDescription(Json(3)).is_null()) << "a wrong value is kept for the check";
}

TEST(SynthDescription, KeepsTheValueAndCopiesShareIt) {
    const Json written = {{"duration", 0.1}, {"layers", {{{"wave", "sine"}, {"freq", 440}}}}};
    const SynthDescription kept(written);
    EXPECT_EQ(kept.json(), written);
    const SynthDescription copy = kept;
    EXPECT_EQ(&copy.json(), &kept.json());
}

TEST(SynthDescription, RendersAsItsJsonDoesAndNoneIsASynthError) {
    const Json written = {{"duration", 0.05}, {"layers", {{{"wave", "square"}, {"freq", 330}}}}};
    EXPECT_EQ(engine::synthesize(SynthDescription(written), 22050, 2).samples,
              engine::synthesize(written, 22050, 2).samples);
    EXPECT_THROW(static_cast<void>(engine::synthesize(SynthDescription())), engine::SynthError);
}

} // namespace
