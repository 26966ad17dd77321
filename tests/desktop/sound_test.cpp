/*
 * Checks the mixer's sound output against SDL's dummy audio driver, so no sound device is needed.
 * The fixture starts the audio subsystem and writes two files, one with generated WAV data and one
 * with plain text, both named as mp3. One test opens the output and counts the playing channels;
 * the other goes through the calls that must return false: before opening, with a missing file and
 * with undecodable data.
 */
#include "platform/desktop/mixer_sound.h"

#include "platform/engine/file_utils.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace vx {
namespace {

// Appends the low byte first: 22050 (0x5622) in 2 bytes gives 0x22, 0x56. `bytes` must not exceed
// 4, the width of `value`.
void put_le(std::string& out, std::uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

// A second of a square wave, 16-bit mono at 22050 Hz: long enough to be still playing when checked.
std::string short_wav()
{
    constexpr std::uint32_t kRate = 22050;
    constexpr std::uint32_t kSamples = kRate;
    std::string wav = "RIFF";
    // The RIFF size leaves out its own 8-byte header: 4 for "WAVE", 24 for the format chunk and 8
    // for the data header make 36, plus 44100 sample bytes.
    put_le(wav, 36 + kSamples * 2, 4);
    wav += "WAVEfmt ";
    put_le(wav, 16, 4);
    put_le(wav, 1, 2); // PCM
    put_le(wav, 1, 2); // mono
    put_le(wav, kRate, 4);
    put_le(wav, kRate * 2, 4);
    put_le(wav, 2, 2);
    put_le(wav, 16, 2);
    wav += "data";
    put_le(wav, kSamples * 2, 4);
    // The level flips every 50 samples between -8192 (0xE000) and 8192, about 220 Hz.
    for (std::uint32_t i = 0; i < kSamples; ++i)
        put_le(wav, (i / 50) % 2 ? 0x2000 : 0xE000, 2);
    return wav;
}

class MixerSoundTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_AUDIO), 0) << SDL_GetError();
        folder = writable_path() + "sounds/";
        ASSERT_TRUE(create_folder(folder));
        ASSERT_TRUE(write_file(folder + "beep.mp3", short_wav())); // WAV data under an mp3 name
        ASSERT_TRUE(write_file(folder + "broken.mp3", std::string("not a sound")));
    }
    void TearDown() override
    {
        // The mixer closes before the audio subsystem beneath it goes; the member itself is
        // destroyed only after this.
        output.close();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    MixerSoundOutput output;
    std::string folder;
};

TEST_F(MixerSoundTest, PlaysSoundsFoundByContent)
{
    ASSERT_TRUE(output.open());
    EXPECT_TRUE(output.preload(folder + "beep.mp3"));
    EXPECT_TRUE(output.play(folder + "beep.mp3", false, 0.5f));
    EXPECT_TRUE(output.play(folder + "beep.mp3", true, 7.0f)); // overlapping; volume clamped
    EXPECT_EQ(Mix_Playing(-1), 2);
    output.stop_all();
    EXPECT_EQ(Mix_Playing(-1), 0);
}

TEST_F(MixerSoundTest, FailuresStaySilent)
{
    EXPECT_FALSE(output.play(folder + "beep.mp3", false, 1)); // not open
    EXPECT_FALSE(output.preload(folder + "beep.mp3"));
    output.stop_all();
    ASSERT_TRUE(output.open());
    EXPECT_FALSE(output.preload(folder + "missing.mp3"));
    EXPECT_FALSE(output.play(folder + "broken.mp3", false, 1));
}

} // namespace
} // namespace vx
