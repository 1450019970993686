#pragma once
// Counts the program's allocations through operator new, so that a test can check that
// a piece of steady-state work allocates nothing.

namespace testing_support {

/// Allocations made so far by the whole test program.
long allocationCount();

} // namespace testing_support
