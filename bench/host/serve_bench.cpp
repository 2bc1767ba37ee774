// The application protocol in process: the page and the largest script served by the protocol,
// each beside the same bytes served from memory (a map of decoded files answering with a copy and
// a content type), and the decode of the whole table as at start-up.
#include "config/app_context.hpp"
#include "config/embedded_assets.hpp"
#include "shell/protocol.hpp"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>

namespace {

using namespace zarim;

// Times requests through serve_page_request against plain copies from a map, for the same two
// paths, so that the difference is the cost of the protocol itself. The asset table comes from one
// context, built on the first call and shared by everything here. Because main walks that table
// before it runs the benchmarks, building the context falls outside the timings. serve and
// from_memory hold the timed loops, and the small BM_ functions only choose the path.
const shell::AppContext& context() {
  static const shell::AppContext c = config::build_context(config::embedded_assets);
  return c;
}

// Compares the sizes recorded in the entries, so nothing is decoded to choose. The strict
// comparison keeps the first of two equally large scripts, and a table without scripts falls back
// to the page.
std::string largest_script() {
  const shell::AssetEntry* best = nullptr;
  for (const auto& e : context().assets.list_entries()) {
    if ((e.path.ends_with(".js") || e.path.ends_with(".mjs")) && (!best || e.size > best->size)) best = &e;
  }
  return best ? std::string(best->path) : "/index.html";
}

void serve(benchmark::State& state, const std::string& path) {
  // Built before the loop, so that joining the strings is not timed.
  const std::string url = std::string(shell::app_origin) + path;
  std::size_t bytes = 0;
  for (auto _ : state) {
    shell::http_response r =
        serve_page_request(context().assets, context().config.app.security.csp, url, shell::app_origin);
    bytes += r.body.size();
    // Keeps the compiler from dropping a response that nothing else reads.
    benchmark::DoNotOptimize(r);
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()));
  state.SetBytesProcessed(static_cast<std::int64_t>(bytes));
}

// The baseline: every file decoded once, each request answered with a copy of its bytes.
void from_memory(benchmark::State& state, const std::string& path) {
  // Filled on the first call, ahead of the timed loop, and then reused by both memory benchmarks.
  static const std::map<std::string, std::vector<std::uint8_t>, std::less<>> files = [] {
    std::map<std::string, std::vector<std::uint8_t>, std::less<>> decoded;
    for (const auto& e : context().assets.list_entries())
      decoded.emplace(std::string(e.path),
                      context().assets.lookup(e.path).value_or(std::vector<std::uint8_t>{}));
    return decoded;
  }();
  std::size_t bytes = 0;
  for (auto _ : state) {
    shell::http_response r;
    auto found = files.find(path);
    // A path missing from the map leaves the body empty and adds nothing to the byte count.
    if (found != files.end()) r.body = found->second;
    r.headers.emplace_back("Content-Type", path.ends_with(".html") ? "text/html" : "text/javascript");
    bytes += r.body.size();
    benchmark::DoNotOptimize(r);
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()));
  state.SetBytesProcessed(static_cast<std::int64_t>(bytes));
}

void BM_ServePage(benchmark::State& state) { serve(state, "/index.html"); }
void BM_ServeLargestScript(benchmark::State& state) { serve(state, largest_script()); }
void BM_MemoryPage(benchmark::State& state) { from_memory(state, "/index.html"); }
void BM_MemoryLargestScript(benchmark::State& state) { from_memory(state, largest_script()); }

// One iteration looks up every file once, so the reported time is for the whole table and not for
// a single file.
void BM_DecodeWholeTable(benchmark::State& state) {
  for (auto _ : state) {
    for (const auto& e : context().assets.list_entries())
      benchmark::DoNotOptimize(context().assets.lookup(e.path));
  }
}

BENCHMARK(BM_ServePage)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ServeLargestScript)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MemoryPage)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MemoryLargestScript)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DecodeWholeTable)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
  std::uint64_t raw = 0, stored = 0;
  for (const auto& e : context().assets.list_entries()) {
    raw += e.size;
    stored += e.stored.size();
  }
  // The percentage is stored over raw: 250 bytes stored for 1000 raw prints 25.0%. An empty table
  // prints 0.0 instead of dividing by zero.
  std::printf("asset table: %zu files, %llu bytes raw, %llu bytes stored (%.1f%%); largest script %s\n",
              context().assets.list_entries().size(), static_cast<unsigned long long>(raw),
              static_cast<unsigned long long>(stored),
              raw ? 100.0 * static_cast<double>(stored) / static_cast<double>(raw) : 0.0,
              largest_script().c_str());
  // Takes the library's own options out of argv, so it has to come before the run.
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
}
