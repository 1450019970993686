// The URL opener: the engine system, the addresses it lets through, and the desktop backend
// that runs xdg-open from an argument list and never waits for it.
#include <cerrno>
#include <string>
#include <vector>

#include <sys/wait.h>

#include <gtest/gtest.h>

#include "engine/services/url_opener.hpp"
#include "platform/desktop/desktop_url_opener.hpp"
#include "platform/headless/headless_url_opener.hpp"
#include "support/engine_fixture.hpp"
#include "support/fake_children.hpp"

namespace {

using testing_support::EngineFixture;
using testing_support::FakeChildren;
using Strings = std::vector<std::string>;

std::string errorLines(const engine::Log& log) {
    std::string all;
    for (const auto& line : log.lines())
        if (line.level == engine::LogLevel::Error) all += line.text + "\n";
    return all;
}

class UrlOpenerSystem : public EngineFixture {};

TEST_F(UrlOpenerSystem, HeadlessRecordsEveryAddressInOrderThroughTheEngine) {
    engine().system<engine::UrlOpener>().open("https://store.example/app");
    engine().system<engine::UrlOpener>().open("mailto:dev@example.com");
    engine().system<engine::UrlOpener>().open("https://store.example/app");
    auto* headless = engine::headlessOpener(engine().system<engine::UrlOpener>());
    ASSERT_NE(headless, nullptr);
    EXPECT_EQ(headless->opened(), (Strings{"https://store.example/app", "mailto:dev@example.com",
                                           "https://store.example/app"}));
}

TEST_F(UrlOpenerSystem, AReplacedBackendReceivesTheCalls) {
    auto fake = std::make_shared<FakeChildren>();
    auto& opener = engine().system<engine::UrlOpener>();
    opener.setBackend(std::make_unique<engine::DesktopUrlOpener>(engine().log(), fake->make()));
    EXPECT_EQ(engine::headlessOpener(opener), nullptr);
    opener.open("https://store.example/app");
    ASSERT_EQ(fake->spawns.size(), 1u);
    EXPECT_EQ(fake->spawns[0].argv, (Strings{"xdg-open", "https://store.example/app"}));
}

struct AddressCase {
    const char* address;
    bool openable;
};

class OpenableAddress : public ::testing::TestWithParam<AddressCase> {};

TEST_P(OpenableAddress, OnlyWebAndMailAddressesPass) {
    EXPECT_EQ(engine::isOpenableAddress(GetParam().address), GetParam().openable)
        << GetParam().address;
}

INSTANTIATE_TEST_SUITE_P(
    Table, OpenableAddress,
    ::testing::Values(
        AddressCase{"https://play.example/store/apps?id=quorbel", true},
        AddressCase{"http://example.com", true}, AddressCase{"HTTPS://Example.com/Path", true},
        AddressCase{"mailto:feedback@example.com?subject=Quorbel", true},
        AddressCase{"https://example.com/\xc3\xa9t\xc3\xa9", true}, AddressCase{"", false},
        AddressCase{"https://", false}, AddressCase{"https:///etc/passwd", false},
        AddressCase{"mailto:", false}, AddressCase{"file:///etc/passwd", false},
        AddressCase{"/usr/bin/xterm", false}, AddressCase{"ftp://example.com", false},
        AddressCase{"javascript:alert(1)", false}, AddressCase{"market://details?id=x", false},
        AddressCase{"--help", false}, AddressCase{" https://example.com", false},
        AddressCase{"https://example.com/a b", false},
        AddressCase{"https://example.com/\n--version", false},
        AddressCase{"https://example.com/\t", false},
        AddressCase{"https://example.com/\x7f", false}, AddressCase{"https:example.com", false},
        AddressCase{"httpx://example.com", false}),
    // Named by what is expected and where the case stands: the addresses themselves hold
    // characters a test name cannot.
    [](const ::testing::TestParamInfo<AddressCase>& test) {
        return (test.param.openable ? "Opens" : "Refused") + std::to_string(test.index);
    });

TEST(OpenableAddressNul, AnEmbeddedNulIsRefused) {
    EXPECT_FALSE(engine::isOpenableAddress(std::string_view("https://a.example\0-x", 20)));
}

class DesktopOpener : public ::testing::Test {
protected:
    DesktopOpener() { log.setRecording(true); }
    engine::Log log;
    std::shared_ptr<FakeChildren> fake = std::make_shared<FakeChildren>();
};

TEST_F(DesktopOpener, RunsXdgOpenWithTheAddressAsItsOneArgumentVerbatim) {
    engine::DesktopUrlOpener opener(log, fake->make());
    // Shell syntax must arrive as plain text: no shell ever sees it.
    const std::string address = "https://example.com/?q=$(reboot);`id`&x=|'\"";
    opener.open(address);
    ASSERT_EQ(fake->spawns.size(), 1u);
    EXPECT_EQ(fake->spawns[0].file, "xdg-open");
    EXPECT_EQ(fake->spawns[0].argv, (Strings{"xdg-open", address}));
    EXPECT_TRUE(fake->spawns[0].environment);
    EXPECT_EQ(errorLines(log), "");
}

TEST_F(DesktopOpener, RefusedAddressesRunNothingAndLogOneErrorEach) {
    engine::DesktopUrlOpener opener(log, fake->make());
    const Strings refused = {"file:///home/player/.ssh/id_rsa", "--help",
                             "https://example.com/\n-x", "javascript:void(0)"};
    for (const auto& address : refused)
        opener.open(address);
    EXPECT_TRUE(fake->spawns.empty());
    ASSERT_EQ(log.lines().size(), refused.size());
    for (const auto& line : log.lines()) {
        EXPECT_EQ(line.level, engine::LogLevel::Error);
        EXPECT_NE(line.text.find("refused"), std::string::npos) << line.text;
    }
    // The newline is shown escaped, so the log line stays one line.
    EXPECT_EQ(log.lines()[2].text.find('\n'), std::string::npos);
}

TEST_F(DesktopOpener, AFailedStartIsLoggedWithTheReason) {
    fake->spawnResult = ENOENT;
    engine::DesktopUrlOpener opener(log, fake->make());
    opener.open("https://example.com");
    EXPECT_NE(errorLines(log).find("cannot start xdg-open: No such file or directory"),
              std::string::npos)
        << errorLines(log);
    EXPECT_EQ(opener.children().running(), 0u);
}

TEST_F(DesktopOpener, NeverWaitsAndReapsEndedChildrenOnLaterCalls) {
    engine::DesktopUrlOpener opener(log, fake->make());
    opener.open("https://example.com/1");
    const pid_t first = fake->lastPid();
    EXPECT_EQ(opener.children().running(), 1u);

    opener.open("https://example.com/2"); // the first is still running: kept
    EXPECT_EQ(opener.children().running(), 2u);

    fake->end(first);
    opener.open("not an address"); // a refused call reaps too
    EXPECT_EQ(opener.children().running(), 1u);
    for (const int options : fake->waitOptions)
        EXPECT_EQ(options, WNOHANG);
    EXPECT_FALSE(fake->waitOptions.empty());
}

} // namespace
