#pragma once
// Counts the program's allocations, so that a test can check that a piece of steady-state
// work allocates nothing: every operator new, and every malloc, calloc and realloc of any
// library (SDL's and the system's included), on every thread. Under AddressSanitizer,
// which owns malloc, only operator new is counted.

namespace testing_support {

/// Allocations made so far by the whole test program.
long allocationCount();

/// Whether malloc and its kin are counted too, not only operator new.
bool countsMalloc();

} // namespace testing_support
