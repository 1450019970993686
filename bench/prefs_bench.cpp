// Writing the preferences file: the whole store is written at every save, so its cost in
// the number of keys is what a large (or hostile) file makes every save of the game cost.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/storage/prefs.hpp"

namespace {

void BM_PrefsSerialize(benchmark::State& state) {
    engine::Preferences::Entries entries;
    const auto keys = static_cast<int>(state.range(0));
    for (int i = 0; i < keys; ++i)
        entries.emplace("key-" + std::to_string(i), i);
    std::size_t bytes = 0;
    for (auto _ : state) {
        const std::string text = engine::Preferences::serialize(entries);
        bytes = text.size();
        benchmark::DoNotOptimize(text.data());
    }
    state.counters["bytes"] = static_cast<double>(bytes);
    state.SetComplexityN(keys);
}
BENCHMARK(BM_PrefsSerialize)
    ->ArgName("keys")
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(60000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

} // namespace
