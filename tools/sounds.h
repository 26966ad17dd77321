#pragma once
// Short synthesised sound effects as WAV files (16-bit mono PCM).
#include "tools/picture_list.h"

#include <cstdint>
#include <vector>

namespace tools {

constexpr int k_sample_rate = 22050;

// The samples of one effect, -1..1.
std::vector<float> synthesise(SoundKind kind);
// The WAV file of the samples (clamped to -1..1).
std::vector<std::uint8_t> encode_wav(const std::vector<float>& samples);

} // namespace tools
