/*
 * Keeps two function-local statics, each built on its first call and shared afterwards: the
 * journal probes append to and the read-only test registry.
 */
#include "support/recorder.hpp"

#include "support/test_types.hpp"

namespace testing_support {

Journal& journal() {
    static Journal instance;
    return instance;
}

std::shared_ptr<const engine::Registry> testRegistry() {
    static const std::shared_ptr<const engine::Registry> registry = [] {
        auto r = std::make_shared<engine::Registry>();
        registerTestTypes(*r);
        return r;
    }();
    return registry;
}

} // namespace testing_support
