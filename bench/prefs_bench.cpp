// Writing the preferences file whole, as a small store's saves do and a large one's when its
// journal fills: its cost in the number of keys; and what one save costs with the journal.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include <unistd.h>

#include "engine/core/log.hpp"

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

// What a decoration placed costs to save (its four sets, one save, synced to disk), in a
// store of `keys` keys, with saves going to the journal (journal:1) or, as before the
// journal, the whole file written each time (journal:0). Files in the system's temporary
// folder.
void BM_PrefsSaveDecoration(benchmark::State& state) {
    const auto keys = static_cast<int>(state.range(0));
    const bool journal = state.range(1) != 0;
    const std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                         ("quorbel-prefs-bench-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    engine::Log log;
    engine::Preferences prefs(folder / "preferences.json", log);
    prefs.load();
    if (!journal) prefs.setJournalFrom(engine::Preferences::maxFileBytes);
    for (int i = 0; i < keys; ++i)
        prefs.setInt("key-" + std::to_string(i), i);
    if (!prefs.flush()) state.SkipWithError("cannot save");
    int n = 0;
    for (auto _ : state) {
        prefs.setFloat("Object3X" + std::to_string(n % 100), 0.5f * static_cast<float>(n));
        prefs.setFloat("Object3Y" + std::to_string(n % 100), -1.5f);
        prefs.setInt("ObjectCount3", n % 100 + 1);
        prefs.setInt("ScoreCa", n);
        if (!prefs.flush()) state.SkipWithError("cannot save");
        ++n;
    }
    state.counters["fileBytes"] =
        static_cast<double>(std::filesystem::file_size(folder / "preferences.json"));
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_PrefsSaveDecoration)
    ->ArgNames({"keys", "journal"})
    ->ArgsProduct({{10, 60000}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

} // namespace
