/*
 * Mixes short effects out of decaying tones and noise bursts and packs samples into a WAV file.
 * synthesise places each sound by its start time in one buffer; the helpers lengthen that buffer
 * when needed and add to what is there, so sounds may overlap. encode_wav limits the samples it is
 * given, so a mix may go beyond -1..1 before that.
 */
#include "tools/sounds.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string_view>

namespace tools {
namespace {

constexpr float k_two_pi = 2 * std::numbers::pi_v<float>;

// Adds a decaying tone (a bell-like ding with one overtone) starting at `start` seconds.
void add_ding(std::vector<float>& out, float start, float frequency, float length, float volume)
{
    const std::size_t first = static_cast<std::size_t>(start * k_sample_rate);
    const std::size_t count = static_cast<std::size_t>(length * k_sample_rate);
    if (out.size() < first + count)
        out.resize(first + count, 0.0f);
    for (std::size_t i = 0; i < count; ++i) {
        const float t = static_cast<float>(i) / k_sample_rate;
        // The second factor rises from 0 to 1 in the first 2.5 ms, so the tone does not begin
        // abruptly; the first has fallen to about 0.7 % by the end.
        const float envelope = std::exp(-5.0f * t / length) * std::min(1.0f, t * 400);
        out[first + i] += volume * envelope * (std::sin(k_two_pi * frequency * t) + 0.3f * std::sin(k_two_pi * 2.76f * frequency * t));
    }
}

// Adds a short burst of noise (a click or a shutter), from a fixed generator so every build
// writes the same file.
void add_click(std::vector<float>& out, float start, float length, float volume, std::uint32_t seed)
{
    const std::size_t first = static_cast<std::size_t>(start * k_sample_rate);
    const std::size_t count = static_cast<std::size_t>(length * k_sample_rate);
    if (out.size() < first + count)
        out.resize(first + count, 0.0f);
    std::uint32_t state = seed;
    for (std::size_t i = 0; i < count; ++i) {
        state = state * 1664525u + 1013904223u;
        // The top 24 bits fit a float exactly; divided by 2^24 they give 0 to just under 1, then
        // -1 to just under 1.
        const float noise = static_cast<float>(state >> 8) / static_cast<float>(1u << 24) * 2 - 1;
        const float envelope = 1.0f - static_cast<float>(i) / count;
        out[first + i] += volume * envelope * envelope * noise;
    }
}

} // namespace

std::vector<float> synthesise(SoundKind kind)
{
    std::vector<float> out;
    switch (kind) {
    case SoundKind::ticking:
        for (int i = 0; i < 4; ++i)
            add_click(out, 0.25f * i, 0.02f, 0.7f, 7u + i);
        break;
    case SoundKind::photo:
        add_click(out, 0.0f, 0.05f, 0.8f, 11u);
        add_click(out, 0.09f, 0.08f, 0.6f, 13u);
        break;
    case SoundKind::game_start:
        // Each note is four semitones above the one before: i = 3 gives 523.25 * 2 = 1046.5 Hz, an
        // octave up.
        for (int i = 0; i < 4; ++i)
            add_ding(out, 0.12f * i, 523.25f * std::pow(2.0f, (4.0f * i) / 12), 0.5f, 0.3f);
        break;
    case SoundKind::coins_long:
        for (int i = 0; i < 5; ++i)
            add_ding(out, 0.08f * i, i % 2 ? 1568.0f : 1319.0f, 0.35f, 0.3f);
        break;
    case SoundKind::coin_short:
        add_ding(out, 0.0f, 1319.0f, 0.08f, 0.35f);
        add_ding(out, 0.07f, 1976.0f, 0.3f, 0.35f);
        break;
    }
    return out;
}

std::vector<std::uint8_t> encode_wav(const std::vector<float>& samples)
{
    std::vector<std::uint8_t> out;
    // Writes the lowest byte first, as WAV demands: 22050 (0x5622) in 4 bytes becomes 22 56 00 00.
    const auto put = [&out](std::uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i)
            out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    };
    const auto tag = [&out](std::string_view four) { out.insert(out.end(), four.begin(), four.end()); };
    const std::uint32_t data_size = static_cast<std::uint32_t>(samples.size() * 2);
    tag("RIFF");
    // The RIFF size leaves out its own 8-byte header: 4 for WAVE, 24 for the fmt chunk and 8 for
    // the data header make 36.
    put(36 + data_size, 4);
    tag("WAVE");
    tag("fmt ");
    put(16, 4);
    put(1, 2); // PCM
    put(1, 2); // mono
    put(k_sample_rate, 4);
    put(k_sample_rate * 2, 4); // bytes a second
    put(2, 2);                 // bytes a frame
    put(16, 2);                // bits a sample
    tag("data");
    put(data_size, 4);
    for (float s : samples) {
        // Clamped before scaling, since 1.2 * 32767 would not fit 16 bits.
        const auto value = static_cast<std::int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767));
        put(static_cast<std::uint16_t>(value), 2);
    }
    return out;
}

} // namespace tools
