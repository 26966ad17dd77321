// Base64 coding of 64 KiB, the order of the largest game data sent online or to the map library.
#include <benchmark/benchmark.h>

#include <vector>

#include "common/base64.h"

namespace {

// The factor 131 is odd, so any 256 bytes in a row hold each byte value once; the data starts 7,
// 138, 13.
std::vector<unsigned char> bytes_of_64KiB()
{
    std::vector<unsigned char> bytes(64 * 1024);
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<unsigned char>(i * 131 + 7);
    return bytes;
}

void BM_base64_encode_64KiB(benchmark::State& state)
{
    const std::vector<unsigned char> bytes = bytes_of_64KiB();
    for (auto _ : state)
        benchmark::DoNotOptimize(
            base64_encode__starts_with_extra_space(bytes.data(), static_cast<unsigned>(bytes.size())));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_base64_encode_64KiB);

void BM_base64_decode_64KiB(benchmark::State& state)
{
    const std::vector<unsigned char> bytes = bytes_of_64KiB();
    // Encoded once outside the loop, so only decoding is timed.
    const std::string text =
        base64_encode__starts_with_extra_space(bytes.data(), static_cast<unsigned>(bytes.size()));
    // The encoder puts a space before the text; the decoder gets the text after it, one character
    // shorter.
    for (auto _ : state)
        benchmark::DoNotOptimize(base64_decode(text.data() + 1, static_cast<int>(text.size() - 1)));
    // Counts the decoded bytes, not the longer base64 text, so the rate compares directly with the
    // encoder's.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_base64_decode_64KiB);

} // namespace
