// The three outside addresses: what the settings file must hold, and what the links do
// when it does not.
#include <gtest/gtest.h>

#include "engine/services/url_opener.hpp"
#include "game/game_types.hpp"
#include "game/menus/RateMore.hpp"
#include "platform/headless/headless_url_opener.hpp"
#include "support/engine_fixture.hpp"

namespace quorbel {
namespace {

const std::string good = R"({"rateUrl": "https://store.example/app",
                              "moreUrl": "HTTP://store.example/dev",
                              "feedbackUrl": "mailto:team@example.org?subject=Hi"})";

TEST(LinkSettings, ReadsTheThreeAddresses) {
    const LinkSettings s = LinkSettings::parse(good, "links.json");
    EXPECT_EQ(s.rateUrl, "https://store.example/app");
    EXPECT_EQ(s.moreUrl, "HTTP://store.example/dev");
    EXPECT_EQ(s.feedbackUrl, "mailto:team@example.org?subject=Hi");
}

TEST(LinkSettings, RefusesWhatTheOpenerMustNotGet) {
    struct Case {
        std::string text;
        const char* says;
    };
    const auto with = [](const std::string& key, const std::string& value) {
        nlohmann::json doc = nlohmann::json::parse(good);
        doc[key] = nlohmann::json::parse(value);
        return doc.dump();
    };
    const Case cases[] = {
        {"{broken", "not valid JSON"},
        // The JSON reader fails on such a number with an error of its own kind.
        {R"({"rateUrl": 1e400})", "not valid JSON"},
        {"[1]", "the top level is not an object"},
        {R"({"moreUrl": "https://a.b", "feedbackUrl": "mailto:a@b"})", "'rateUrl': missing"},
        {with("rateUrl", "7"), "'rateUrl': expected a text"},
        {with("rateUrl", R"("mailto:a@b")"), "'rateUrl': expected an http or https address"},
        {with("moreUrl", R"("file:///etc/passwd")"), "'moreUrl': expected an http"},
        {with("feedbackUrl", R"("https://a.b")"), "'feedbackUrl': expected a \"mailto:\""},
        {with("rateUrl", R"("https://a.b/x --new-window")"), "'rateUrl': not an address"},
        {with("moreUrl", R"("https://")"), "'moreUrl': not an address"},
        {with("shopUrl", R"("https://a.b")"), "'shopUrl': unknown setting"},
    };
    for (const Case& c : cases) {
        try {
            static_cast<void>(LinkSettings::parse(c.text, "links.json"));
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const engine::LoadError& e) {
            EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
            EXPECT_TRUE(std::string(e.what()).starts_with("links.json: ")) << e.what();
        }
    }
}

class Links : public testing_support::EngineFixture {
public:
    Links() { registry_ = gameRegistry(); }
    void start() {
        buildList(R"(["Menu"])");
        scene("Menu", R"([{"name": "Links", "components": [{"type": "RateMore"}]}])");
        load("Menu");
        step();
    }
    RateMore& links() { return *object("Links").getComponent<RateMore>(); }
    std::vector<std::string> opened() {
        return engine::headlessOpener(engine().system<engine::UrlOpener>())->opened();
    }
};

TEST_F(Links, EachLinkOpensItsOwnAddress) {
    asset("config/links.json", good);
    start();
    links().Feedback();
    links().Rate();
    links().More();
    EXPECT_EQ(opened(),
              (std::vector<std::string>{"mailto:team@example.org?subject=Hi",
                                        "https://store.example/app", "HTTP://store.example/dev"}));
    EXPECT_EQ(errors(), "");
}

TEST_F(Links, AMissingOrWrongSettingsFileIsReportedOnceAndTheLinksOpenNothing) {
    for (const char* content : {"", R"({"rateUrl": "https://a.b"})"}) {
        runner_.reset();
        engine_.reset(); // a new engine reads the file again
        std::filesystem::remove(assets_.path() / "config/links.json");
        if (*content) asset("config/links.json", content);
        start();
        links().Rate();
        links().More();
        links().Feedback();
        EXPECT_TRUE(opened().empty());
        const std::string log = errors();
        EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
        EXPECT_TRUE(log.starts_with("links: config/links.json: ")) << log;
        EXPECT_NE(log.find("; the links open nothing"), std::string::npos) << log;
    }
}

} // namespace
} // namespace quorbel
