#pragma once
// A case of a parameterised test that carries its own name: gtest prints it and names the
// test after it ("Pause/BackKey") instead of dumping the bytes of the value.
#include <ostream>
#include <string>

namespace testing_support {

template <class T> struct NamedCase {
    const char* name;
    T value;
    friend void PrintTo(const NamedCase& c, std::ostream* os) { *os << c.name; }
};

/// The name generator for INSTANTIATE_TEST_SUITE_P over NamedCase values.
inline const auto kCaseName = [](const auto& p) { return std::string(p.param.name); };

} // namespace testing_support
