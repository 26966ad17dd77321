#include "common/call_trace.h"
#include "platform/backend/crash_log.h"
#include "platform/engine/file_utils.h"

#include <benchmark/benchmark.h>

namespace {

// A hot function with a trace scope at its entry.
[[gnu::noinline]] int f_traced_step(int x)
{
    GF_CALL_TRACE(8162);
    return (x + 1) & 1023;
}

void BM_call_trace_scope_off(benchmark::State& state)
{
    g_bl_call_trace_allowed = false;
    int x = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(x = f_traced_step(x));
}
BENCHMARK(BM_call_trace_scope_off);

// Entry and exit lines, each formatted and flushed to the crash-log file.
void BM_call_trace_scope_on(benchmark::State& state)
{
    const std::string path = vx::writable_path() + "bench_crash.log";
    vx::crash_log_start_file(path);
    g_bl_call_trace_allowed = true;
    int x = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(x = f_traced_step(x));
    g_bl_call_trace_allowed = false;
    vx::crash_log_close();
    vx::remove_file(path);
    vx::remove_file(path + ".1");
}
BENCHMARK(BM_call_trace_scope_on);

} // namespace
