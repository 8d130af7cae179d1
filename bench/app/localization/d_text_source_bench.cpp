// Loading a text document of 10,000 rows in six languages (parse, row selection, table) next to
// pugixml's bare parse of the same bytes, timed in turn in each iteration: "ratio_to_pugixml" is
// the load's time over the parse's. Then a lookup in the shipped "Localization" document through
// the global manager, with its heap allocations counted.
// How the heap stands decides how many pages each side touches for the first time, and a fault
// costs as much as parsing a few hundred bytes: "pugixml_faults" and "load_faults" count them per
// iteration.
// GLIBC_TUNABLES=glibc.malloc.mmap_threshold=33554432:glibc.malloc.trim_threshold=1073741824 keeps
// glibc from handing freed blocks back to the system, so that neither side faults and the ratio
// compares the work alone.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <pugixml.hpp>
#include <string>

#include "app/localization/d_localization_manager.h"
#include "app/localization/text_table.h"
#include "bench/support/allocation_counter.h"
#include "engine/core/engine.h"
#include "platform/fake/fake_log.h"
#include "platform/services.h"

namespace zarvolt::app::DTools {
namespace {

constexpr int kRows = 10000;

// Rows as a translator writes them: a key, then six texts of a few words, some with an entity.
std::string document() {
    std::string xml = "<Localization>\n";
    char row[512];
    for (int i = 0; i < kRows; ++i) {
        std::snprintf(
            row, sizeof row,
            "  <text_%05d EN=\"Open item %d for coins\" RU=\"Открыть предмет %d за монеты\" "
            "DE=\"Gegenstand %d für Münzen öffnen\" PT=\"Abrir o item %d por moedas\" "
            "JP=\"アイテム%dをコインで開く\" CN=\"用金币打开物品%d\"%s/>\n",
            i, i, i, i, i, i, i, i % 10 == 5 ? " note=\"Fish &amp; chips\"" : "");
        xml += row;
    }
    return xml + "</Localization>\n";
}

const std::string& bytes() {
    static const std::string text = document();
    return text;
}

using Clock = std::chrono::steady_clock;

// Pages this process has touched for the first time so far.
long pageFaults() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt + usage.ru_majflt;
}

void BM_LoadAgainstBareParse(benchmark::State& state) {
    platform::FakeLog log;
    Clock::duration load{};
    Clock::duration parse{};
    long loadFaults = 0;
    long parseFaults = 0;
    for (auto _ : state) {
        const long before = pageFaults();
        const Clock::time_point start = Clock::now();
        pugi::xml_document xml;
        benchmark::DoNotOptimize(xml.load_buffer(bytes().data(), bytes().size()));
        const Clock::time_point parsed = Clock::now();
        const long afterParse = pageFaults();
        TextTable table = readTextTable(bytes(), "bench", "DE", log);
        benchmark::DoNotOptimize(table.dictionary.size());
        const Clock::time_point loaded = Clock::now();
        loadFaults += pageFaults() - afterParse;
        parseFaults += afterParse - before;
        parse += parsed - start;
        load += loaded - parsed;
        state.SetIterationTime(std::chrono::duration<double>(loaded - parsed).count());
    }
    state.counters["ratio_to_pugixml"] =
        std::chrono::duration<double>(load) / std::chrono::duration<double>(parse);
    state.counters["pugixml_ms"] =
        benchmark::Counter(std::chrono::duration<double, std::milli>(parse).count(),
                           benchmark::Counter::kAvgIterations);
    state.counters["pugixml_faults"] =
        benchmark::Counter(static_cast<double>(parseFaults), benchmark::Counter::kAvgIterations);
    state.counters["load_faults"] =
        benchmark::Counter(static_cast<double>(loadFaults), benchmark::Counter::kAvgIterations);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes().size()));
}
BENCHMARK(BM_LoadAgainstBareParse)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_LookupByKey(benchmark::State& state) {
    platform::FakeLog log;
    platform::Services services;
    services.log = &log;
    services.language = platform::DeviceLanguage::Japanese;
    engine::Engine engine(services);
    DLocalizationManager& manager = DLocalizationManager::Instance(engine);
    if (manager.GetLocalText("menu_play").empty()) {
        state.SkipWithError("the shipped Localization document has no menu_play");
        return;
    }
    const std::size_t before = bench::allocationCount();
    for (auto _ : state) {
        benchmark::DoNotOptimize(manager.GetLocalText("weapon_autoshotgun").data());
    }
    state.counters["allocs_per_lookup"] = benchmark::Counter(
        static_cast<double>(bench::allocationCount() - before), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_LookupByKey);

}  // namespace
}  // namespace zarvolt::app::DTools
