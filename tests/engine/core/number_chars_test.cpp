#include "engine/core/number_chars.hpp"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cstdint>
#include <string>
#include <vector>

namespace {

struct Case {
    std::string name;
    std::string text;
};

void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name << " \"" << c.text << '"';
}

// Texts that std::from_chars reads in several ways: whole, partly, not at all, out of range.
const std::vector<Case> kCases = {
    {"Integer", "42"},
    {"Negative", "-3.25"},
    {"Fraction", "0.1"},
    {"LeadingPoint", ".5"},
    {"TrailingPoint", "7."},
    {"Exponent", "1.5e3"},
    {"NegativeExponent", "2.5E-4"},
    {"PlusExponent", "1e+2"},
    {"ExponentWithoutDigits", "3e"},
    {"ExponentSignWithoutDigits", "3e+"},
    {"TrailingText", "12.5px"},
    {"Comma", "1,5"},
    {"LeadingPlus", "+1"},
    {"LeadingBlank", " 1"},
    {"Hexadecimal", "0x1p3"},
    {"Inf", "inf"},
    {"NegativeInfinity", "-Infinity"},
    {"InfThenText", "infinit"},
    {"Nan", "nan"},
    {"NanWithPayload", "nan(123)"},
    {"NanWithOpenPayload", "nan(12"},
    {"Empty", ""},
    {"MinusOnly", "-"},
    {"PointOnly", "."},
    {"Letters", "abc"},
    {"LongDigits", "3.14159265358979323846264338327950288"},
    {"HalfwayRounding", "0.30000000000000004"},
    {"Overflow", "1e400"},
    {"FloatOverflow", "1e39"},
    {"Denormal", "1e-310"},
    {"FloatDenormal", "1e-40"},
    {"Underflow", "1e-400"},
};

class FloatFallback : public testing::TestWithParam<Case> {};

template <class T> void expectSameAsStandard(const std::string& text) {
    const char* first = text.data();
    const char* last = text.data() + text.size();
    T expected = T(-7), got = T(-7);
    const auto standard = std::from_chars(first, last, expected);
    const char* end = engine::detail::floatTextEnd(first, last);
    std::errc ec = std::errc::invalid_argument;
    if (end != first) ec = engine::detail::parseFloat(first, end, got);
    if (standard.ec == std::errc::invalid_argument) {
        EXPECT_EQ(ec, std::errc::invalid_argument);
        return;
    }
    EXPECT_EQ(end - first, standard.ptr - first);
    if (standard.ec == std::errc::result_out_of_range) {
        EXPECT_EQ(ec, std::errc::result_out_of_range);
        return;
    }
    ASSERT_EQ(ec, std::errc{});
    if (expected != expected) {
        EXPECT_NE(got, got) << "a NaN";
    } else {
        using Bits = std::conditional_t<sizeof(T) == 4, std::uint32_t, std::uint64_t>;
        EXPECT_EQ(std::bit_cast<Bits>(got), std::bit_cast<Bits>(expected)) << got;
    }
}

TEST_P(FloatFallback, ReadsFloatsAsTheStandardLibraryDoes) {
    expectSameAsStandard<float>(GetParam().text);
}

TEST_P(FloatFallback, ReadsDoublesAsTheStandardLibraryDoes) {
    expectSameAsStandard<double>(GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Texts, FloatFallback, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<Case>& c) { return c.param.name; });

// Values that std::to_chars writes in each of its forms.
const std::vector<Case> kValues = {
    {"One", "1"},
    {"Tenth", "0.1"},
    {"Third", "0.3333333333333333"},
    {"Negative", "-2.5"},
    {"Hundred", "100"},
    {"Large", "123456789"},
    {"Huge", "1e20"},
    {"Tiny", "1e-7"},
    {"Small", "0.00012"},
    {"Denormal", "1e-40"},
    {"Zero", "0"},
    {"NegativeZero", "-0"},
    {"Infinity", "inf"},
    {"NegativeInfinity", "-inf"},
    {"Max", "3.4028234663852886e38"},
    {"Canvas", "539.99"},
    {"Pi", "3.141592653589793"},
    {"Eighth", "0.125"},
};

class PrintFallback : public testing::TestWithParam<Case> {};

template <class T> void expectSamePrint(const std::string& text) {
    T value{};
    ASSERT_EQ(std::from_chars(text.data(), text.data() + text.size(), value).ec, std::errc{});
    char expected[64], got[64];
    const auto a = std::to_chars(expected, expected + sizeof expected, value);
    const auto b = engine::detail::printFloat(got, got + sizeof got, value);
    ASSERT_EQ(b.ec, std::errc{});
    EXPECT_EQ(std::string(got, b.ptr), std::string(expected, a.ptr));
}

TEST_P(PrintFallback, WritesFloatsAsTheStandardLibraryDoes) {
    expectSamePrint<float>(GetParam().text);
}

TEST_P(PrintFallback, WritesDoublesAsTheStandardLibraryDoes) {
    expectSamePrint<double>(GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Values, PrintFallback, testing::ValuesIn(kValues),
                         [](const testing::TestParamInfo<Case>& c) { return c.param.name; });

TEST(PrintFallback, SaysWhenTheTextDoesNotFit) {
    char small[3];
    const auto result = engine::detail::printFloat(small, small + sizeof small, 0.125);
    EXPECT_EQ(result.ec, std::errc::value_too_large);
}

TEST(FromChars, ReadsIntegersAndFloatsThroughOneName) {
    const std::string text = "17 2.5";
    int whole = 0;
    const auto a = engine::fromChars(text.data(), text.data() + text.size(), whole);
    EXPECT_EQ(whole, 17);
    EXPECT_EQ(a.ptr, text.data() + 2);
    float part = 0;
    const auto b = engine::fromChars(text.data() + 3, text.data() + text.size(), part);
    EXPECT_EQ(part, 2.5f);
    EXPECT_EQ(b.ec, std::errc{});
}

} // namespace
