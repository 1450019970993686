// The SDL URL opener hands on exactly the addresses the engine calls openable, each as it
// is, and logs what it refuses and what the platform could not open.
#ifdef QUORBEL_HAVE_SDL
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/sdl/sdl_url_opener.hpp"

namespace {

TEST(SdlUrlOpener, HandsOnOpenableAddressesAndLogsTheRest) {
    struct Case {
        std::string address;
        bool handedOn;
        bool platformFails;
        const char* logged; ///< part of the one error line, or "" for none
    };
    const Case cases[] = {
        {"https://example.com/quorbel?ref=menu", true, false, ""},
        {"mailto:feedback@example.com", true, false, ""},
        {"https://example.com/a b", false, false, "refused"},
        {"--help", false, false, "refused"},
        {"file:///etc/passwd", false, false, "refused"},
        {"javascript:alert(1)", false, false, "refused"},
        {"https://example.com/x\n--y", false, false, "\\n"},
        {"https://example.com/", true, true, "no browser"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address);
        engine::Log log;
        log.setRecording(true);
        std::vector<std::string> launched;
        engine::sdl::SdlUrlOpener opener(log, [&](const std::string& address, std::string& error) {
            launched.push_back(address);
            if (c.platformFails) error = "no browser";
            return !c.platformFails;
        });
        opener.open(c.address);
        EXPECT_EQ(launched,
                  c.handedOn ? std::vector<std::string>{c.address} : std::vector<std::string>{});
        const auto& lines = log.lines();
        if (*c.logged) {
            ASSERT_EQ(lines.size(), 1u);
            EXPECT_EQ(lines[0].level, engine::LogLevel::Error);
            EXPECT_NE(lines[0].text.find(c.logged), std::string::npos) << lines[0].text;
        } else {
            EXPECT_TRUE(lines.empty());
        }
    }
}

} // namespace
#endif
