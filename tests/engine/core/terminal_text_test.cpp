// Texts for the terminal, log lines and saved texts: nothing from a file reaches the terminal
// as a control character.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/log.hpp"
#include "engine/core/terminal_text.hpp"

namespace engine {
namespace {

TEST(TerminalText, ControlCharactersAreWrittenAsEscapes) {
    struct Case {
        std::string text;
        const char* shown;
    };
    const Case cases[] = {
        {"plain text", "\"plain text\""},
        {"", "\"\""},
        {"ends in a blank ", "\"ends in a blank \""},
        {"say \"hi\" \\o/", R"("say \"hi\" \\o/")"},
        {"two\nlines\r\tand a tab", R"("two\nlines\r\tand a tab")"},
        {"\x1b[2J\x1b]0;title\x07", R"("\x1b[2J\x1b]0;title\x07")"},
        {std::string("nul\0byte", 8), R"("nul\x00byte")"},
        {"del\x7f", R"("del\x7f")"},
        // C1 controls in UTF-8 (U+009B is a control sequence introducer to some terminals);
        // other characters stay as they are.
        {"\xc2\x9b"
         "2J \xc2\x85",
         R"("\u009b2J \u0085")"},
        {"caf\xc3\xa9 \xc2\xa0 \xe2\x82\xac \xf0\x9f\x98\x80",
         "\"caf\xc3\xa9 \xc2\xa0 \xe2\x82\xac \xf0\x9f\x98\x80\""},
        // Bytes that are not UTF-8 (a lone C1 byte is a control to an 8-bit terminal):
        // a lone continuation byte, an overlong form, a surrogate, past U+10FFFF, a cut sequence.
        {"\x9b"
         "2J",
         R"("\x9b2J")"},
        {"\xc0\xaf", R"("\xc0\xaf")"},
        {"\xed\xa0\x80", R"("\xed\xa0\x80")"},
        {"\xf4\x90\x80\x80", R"("\xf4\x90\x80\x80")"},
        {"cut \xe2\x82", R"("cut \xe2\x82")"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(quotedText(c.text), c.shown) << c.shown;
    // Without the quotes, quotes and backslashes stay as they are.
    EXPECT_EQ(escaped("say \"hi\" \\ \x1b"
                      "b"),
              R"(say "hi" \ \x1bb)");
}

TEST(TerminalText, EchoedLogLinesAreEscaped) {
    Log log;
    log.setEcho(true);
    ::testing::internal::CaptureStderr();
    log.error("file \"prefs.json\" is damaged (last read: '\x1b]0;x\x07')\nsecond line");
    log.debug("tab\there");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              "error: file \"prefs.json\" is damaged (last read: '\\x1b]0;x\\x07')\\nsecond line\n"
              "tab\\there\n");
}

} // namespace
} // namespace engine
