/*
 * Draws the whole set of resources once into a folder of its own and then checks the files on disk
 * against the lists they were made from. StandInResources owns that folder: its suite set-up
 * writes it, its tests read pictures back through load and read_png, and its suite tear-down
 * deletes it. Sounds go through read_wav, a strict header parser. One further test stands outside
 * the fixture and checks how a failed write is reported.
 */
#include "core/game_rules.h"
#include "platform/engine/file_utils.h"
#include "tools/picture_list.h"
#include "tools/resource_writer.h"

#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <unordered_map>

#include <unistd.h>

namespace {

// Pixels lie row after row without padding, four bytes each in the order red, green, blue, alpha.
// Pixel (x, y) therefore starts at byte (y * width + x) * 4; the accessors do no range check.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;

    const std::uint8_t* at(int x, int y) const { return &rgba[(static_cast<std::size_t>(y) * width + x) * 4]; }
    int alpha(int x, int y) const { return at(x, y)[3]; }
};

// Reads an 8-bit RGBA PNG through libpng (which checks every chunk's CRC and the zlib stream);
// none for anything else.
std::optional<Picture> read_png(const std::string& path)
{
    std::vector<std::uint8_t> file;
    if (!vx::read_file(path, file))
        return std::nullopt;
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&png, file.data(), file.size()))
        return std::nullopt;
    // The format is noted here but rejected after the read, because finishing the read is also
    // what releases libpng's state for this picture.
    const bool rgba8 = png.format == PNG_FORMAT_RGBA;
    Picture picture{int(png.width), int(png.height), std::vector<std::uint8_t>(PNG_IMAGE_SIZE(png))};
    // A row stride of 0 means tightly packed rows from the top, which is the layout Picture::at
    // computes with.
    const bool read = png_image_finish_read(&png, nullptr, picture.rgba.data(), 0, nullptr) != 0;
    if (!rgba8 || !read || picture.width <= 0 || picture.height <= 0)
        return std::nullopt;
    return picture;
}

// Sum of the three channel differences, from 0 for equal colours to 765 between black and white.
// Alpha is left out.
int colour_distance(const std::uint8_t* a, const std::uint8_t* b)
{
    return std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]);
}

// The resources are drawn once for the suite, into a folder of this process alone: the
// runner may start several processes of this binary at once.
class StandInResources : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        folder_ = vx::writable_path() + "res-" + std::to_string(::getpid()) + "/";
        std::filesystem::remove_all(folder_);
        std::string failed;
        // A failure is just remembered here; SetUp turns it into a failure of the test about to
        // run.
        written_ = tools::write_resources(folder_, 4, failed);
    }

    static void TearDownTestSuite() { std::filesystem::remove_all(folder_); }

    // A fatal failure in SetUp keeps the test body from running, so no test looks for files that
    // were not written.
    void SetUp() override { ASSERT_TRUE(written_); }

    // A file that cannot be read is a non-fatal failure and yields a picture of 0 by 0 with no
    // pixels, so a loop over the list goes on and reports the remaining names too.
    static Picture load(const std::string& name)
    {
        std::optional<Picture> picture = read_png(folder_ + name);
        EXPECT_TRUE(picture.has_value()) << name;
        return picture.value_or(Picture{});
    }

    static bool listed(const std::string& name)
    {
        const auto& list = tools::picture_list();
        return std::any_of(list.begin(), list.end(), [&](const tools::PictureEntry& s) { return s.name == name; });
    }

    // Static, because the suite set-up runs before any fixture object exists and gtest builds a
    // new object for each test.
    static inline std::string folder_;
    static inline bool written_ = false;
};

TEST_F(StandInResources, EveryListedPictureIsAPngOfItsSizeWithSomethingOnIt)
{
    std::set<std::string> names;
    for (const tools::PictureEntry& entry : tools::picture_list()) {
        EXPECT_TRUE(names.insert(entry.name).second) << "listed twice: " << entry.name;
        const Picture picture = load(entry.name);
        EXPECT_EQ(picture.width, entry.width) << entry.name;
        EXPECT_EQ(picture.height, entry.height) << entry.name;
        bool blank = true;
        // Starts at byte 3 and steps by 4, so it looks at alpha alone: a picture counts as blank
        // when all its pixels are fully transparent, whatever their colour bytes hold.
        for (std::size_t i = 3; i < picture.rgba.size(); i += 4)
            blank = blank && picture.rgba[i] == 0;
        // The one picture meant to be empty is the clear background of the editor's dialogs.
        EXPECT_EQ(blank, entry.name == "png/dialogs/empty_2.png") << entry.name;
    }
}

// Names formed as the game forms them, so that a picture the game asks for cannot be missing.
TEST_F(StandInResources, ListHoldsTheNamesTheGameAsksFor)
{
    auto rules = std::make_unique<CGame_Rules>();
    rules->f_units_mods_def_fill();
    for (int type = 2; type < EM::k_types_Q; ++type) {
        const std::string& picture = rules->m_pictures[type];
        if (picture.empty())
            continue;
        EXPECT_TRUE(listed("png/u/" + picture + ".png")) << picture;
        // Compared for equality below, so the check works both ways: these four types must have an
        // "_N" picture and the other types must not.
        const bool soldier = type == 5 || type == 8 || type == 10 || type == 12;
        EXPECT_EQ(listed("png/u/" + picture + "_N.png"), soldier) << picture;
    }
    char name[64];
    for (int variant = 0; variant < 2; ++variant) {
        // Nine colours in two variants make 18 names, such as png/tile/t_h_1_8.png.
        for (int colour = 0; colour <= 8; ++colour) {
            std::snprintf(name, sizeof name, "png/tile/t%s_%d_%d.png", "_h", variant, colour);
            EXPECT_TRUE(listed(name)) << name;
        }
        for (const char* turn : {"_h", "_v"}) {
            std::snprintf(name, sizeof name, "png/tile/t%s_%d_w.png", turn, variant);
            EXPECT_TRUE(listed(name)) << name;
            std::snprintf(name, sizeof name, "png/tile/t%s_%d_m.png", turn, variant);
            EXPECT_TRUE(listed(name)) << name;
        }
    }
    for (int code = 1; code <= 7; ++code) {
        std::snprintf(name, sizeof name, "png/tile/b_%d%s.png", code, "_h");
        EXPECT_TRUE(listed(name)) << name;
    }
    int marks = 0;
    for (int v = 0; v < 128; ++v) {
        // The seven bits of v are split into k (bits 4 to 6), l (bits 1 to 3) and a last bit. For
        // example v = 53 is 011 010 1 in binary, giving k = 3, l = 2 and the name ad_3_2_1.
        const int k = (v >> 4) & 7, l = (v >> 1) & 7;
        if (v <= 1 || k > 4 || l > 4)
            continue;
        std::snprintf(name, sizeof name, "png/ad/ad_%d_%d_%d.png", k, l, v & 1);
        EXPECT_TRUE(listed(name)) << name;
        ++marks;
    }
    // k and l run from 0 to 4 and the last bit has two values: 5 * 5 * 2 = 50 combinations, less v
    // = 0 and v = 1, which are skipped. The count guards against a loop that tests too little.
    EXPECT_EQ(marks, 48);
    for (const char* kind : {"u", "s"})
        for (int k = 1; k <= 5; ++k) {
            std::snprintf(name, sizeof name, "png/btn/units_auto_move_all_btn_%s_%d.png", kind, k);
            EXPECT_TRUE(listed(name)) << name;
        }
    for (const char* fixed : {"png/u/palm.png", "png/u/zombi.png", "png/shadow.png", "png/coin.png", "png/jump_radius_0.png",
                              "png/tile/sea_bg0.png", "png/tile/sea_bg2.png", "png/btn/eye_1.png", "png/btn/eye_3_b.png",
                              "png/dialogs/panel/pa_msg_waiting.png", "png/touch1.png"})
        EXPECT_TRUE(listed(fixed)) << fixed;
}

// Two names with the same pixels would mean one of them was drawn by mistake. Only the
// turned sea tiles repeat the upright ones: the map turns every sea tile itself.
TEST_F(StandInResources, NoTwoPicturesAreAlike)
{
    // Maps a picture's pixels to the first name seen with them, so that a failure can name both
    // pictures.
    std::unordered_map<std::string, std::string> seen;
    for (const tools::PictureEntry& entry : tools::picture_list()) {
        if (entry.name.starts_with("png/tile/t_v_"))
            continue;
        const Picture picture = load(entry.name);
        std::string key(picture.rgba.begin(), picture.rgba.end());
        // The width is part of the key because equal bytes can form different shapes: 16 pixels of
        // one colour may be 2 by 8 or 4 by 4.
        key += std::to_string(picture.width);
        const auto [at, fresh] = seen.emplace(std::move(key), entry.name);
        EXPECT_TRUE(fresh) << entry.name << " looks like " << at->second;
    }
    // Shows on one pair that the names skipped above really do repeat the upright tile.
    EXPECT_EQ(load("png/tile/t_v_0_w.png").rgba, load("png/tile/t_h_0_w.png").rgba);
}

// All 36 pairs of the nine colours must differ by more than 90. The variant 1 tile of a colour
// must differ from the variant 0 tile by more than 60 at the same pixel.
TEST_F(StandInResources, PlayerColoursAreFarApartAndTheTargetVariantStandsOut)
{
    std::vector<Picture> tiles;
    for (int colour = 0; colour <= 8; ++colour)
        tiles.push_back(load("png/tile/t_h_0_" + std::to_string(colour) + ".png"));
    // Sampled between the centre and the rim, where the fill shows.
    for (int a = 0; a < 9; ++a)
        for (int b = a + 1; b < 9; ++b)
            EXPECT_GT(colour_distance(tiles[a].at(56, 40), tiles[b].at(56, 40)), 90) << "colours " << a << " and " << b;
    for (int colour = 0; colour <= 8; ++colour) {
        const Picture target = load("png/tile/t_h_1_" + std::to_string(colour) + ".png");
        EXPECT_GT(colour_distance(target.at(56, 40), tiles[colour].at(56, 40)), 60) << colour;
    }
}

// A tile is the cell's hexagon, pointed at top and bottom, reaching the picture's sides so
// that neighbours meet without a gap.
TEST_F(StandInResources, LandTileFillsItsHexagon)
{
    const Picture tile = load("png/tile/t_h_0_3.png");
    struct Probe {
        int x, y;
        bool opaque;
    };
    // The tile is 112 wide, so x = 0 and x = 111 are its outermost columns, where the upright
    // sides run. The points at top and bottom lie on the middle column, x = 56, while the four
    // corners fall outside the hexagon and must be fully transparent.
    const Probe probes[] = {{56, 65, true},  {0, 65, true},  {111, 65, true}, {56, 2, true},  {56, 127, true},
                            {2, 2, false},   {109, 2, false}, {2, 127, false}, {109, 127, false}};
    for (const Probe& p : probes)
        EXPECT_EQ(tile.alpha(p.x, p.y), p.opaque ? 255 : 0) << p.x << "," << p.y;
}

// Bit 0 draws the upper-right edge, bit 1 the right one, bit 2 the lower-right one; the left
// edges belong to the neighbours.
TEST_F(StandInResources, BorderPieceDrawsTheEdgesOfItsCode)
{
    // Midpoints of the hexagon's edges in the 128 by 146 piece, whose hexagon sits in the middle.
    const float r = 112 / std::sqrt(3.0f);
    // Half of 128 and half of 146, the middle of the piece.
    const float cx = 64, cy = 73;
    struct Edge {
        float x, y;
    };
    // With r about 64.7, three quarters of it is about 48.5, so the midpoints are near (92, 24.5),
    // (120, 73) and (92, 121.5). Their order matches the bit numbers.
    const Edge right_edges[3] = {{cx + 28, cy - 0.75f * r}, {cx + 56, cy}, {cx + 28, cy + 0.75f * r}};
    const Edge left_edges[3] = {{cx - 28, cy - 0.75f * r}, {cx - 56, cy}, {cx - 28, cy + 0.75f * r}};
    for (int code = 1; code <= 7; ++code) {
        const Picture piece = load("png/tile/b_" + std::to_string(code) + "_h.png");
        for (int bit = 0; bit < 3; ++bit) {
            const auto& e = right_edges[bit];
            // Code 5 is binary 101: the upper-right and lower-right midpoints must be nearly
            // opaque and the right one must not. The threshold of 200 leaves room for soft line
            // edges.
            EXPECT_EQ(piece.alpha(static_cast<int>(e.x), static_cast<int>(e.y)) > 200, (code >> bit) & 1) << code << " bit " << bit;
            EXPECT_EQ(piece.alpha(static_cast<int>(left_edges[bit].x), static_cast<int>(left_edges[bit].y)), 0) << code;
        }
        EXPECT_EQ(piece.alpha(64, 73), 0) << code;
    }
}

// samples counts 16-bit values over all channels, and peak is the largest absolute value among
// them.
struct WavFormat {
    int channels = 0, rate = 0, bits = 0;
    std::size_t samples = 0;
    int peak = 0;
};

// Accepts just the plainest layout, a 44-byte header with the data chunk at byte 36 and nothing
// after the data. A valid WAV file with extra chunks is refused.
std::optional<WavFormat> read_wav(const std::string& path)
{
    std::vector<std::uint8_t> f;
    // The size is tested first, so the header offsets read below are within the file.
    if (!vx::read_file(path, f) || f.size() < 44 || std::memcmp(f.data(), "RIFF", 4) != 0 || std::memcmp(&f[8], "WAVE", 4) != 0 ||
        std::memcmp(&f[12], "fmt ", 4) != 0 || std::memcmp(&f[36], "data", 4) != 0)
        return std::nullopt;
    // Reads a little-endian number by starting at its highest byte: the bytes 22 56 in hexadecimal
    // give 0x5622, which is 22050.
    const auto le = [&f](std::size_t at, int bytes) {
        std::uint32_t v = 0;
        for (int i = bytes - 1; i >= 0; --i)
            v = (v << 8) | f[at + i];
        return v;
    };
    // The RIFF length leaves out the first 8 bytes, the format chunk is 16 bytes long, format 1 is
    // uncompressed PCM, and the data length must be all that follows the header.
    if (le(4, 4) != f.size() - 8 || le(16, 4) != 16 || le(20, 2) != 1 || le(40, 4) != f.size() - 44)
        return std::nullopt;
    WavFormat w{static_cast<int>(le(22, 2)), static_cast<int>(le(24, 4)), static_cast<int>(le(34, 2)), (f.size() - 44) / 2, 0};
    // The derived fields must agree with the basic ones: 22050 samples a second, one channel and
    // 16 bits give 44100 bytes a second and 2 bytes a frame.
    if (le(28, 4) != static_cast<std::uint32_t>(w.rate * w.channels * w.bits / 8) || le(32, 2) != static_cast<std::uint32_t>(w.channels * w.bits / 8))
        return std::nullopt;
    // The sample is widened to int before abs, so -32768 becomes 32768 without overflow.
    for (std::size_t at = 44; at + 1 < f.size(); at += 2)
        w.peak = std::max(w.peak, std::abs(static_cast<int>(static_cast<std::int16_t>(le(at, 2)))));
    return w;
}

TEST_F(StandInResources, SoundsArePlayableWavFilesUnderTheGameNames)
{
    ASSERT_EQ(tools::sound_list().size(), 5u);
    for (const tools::SoundSpec& sound : tools::sound_list()) {
        // The names end in .mp3 although the contents must parse as WAV.
        EXPECT_TRUE(sound.name.starts_with("mp3/__snd__") && sound.name.ends_with(".mp3")) << sound.name;
        const std::optional<WavFormat> wav = read_wav(folder_ + sound.name);
        ASSERT_TRUE(wav.has_value()) << sound.name;
        EXPECT_EQ(wav->channels, 1);
        EXPECT_EQ(wav->bits, 16);
        EXPECT_EQ(wav->rate, 22050);
        // Valid as a duration because the file was just checked to have one channel.
        const double seconds = static_cast<double>(wav->samples) / wav->rate;
        EXPECT_GT(seconds, 0.05) << sound.name;
        EXPECT_LT(seconds, 2.0) << sound.name;
        EXPECT_GT(wav->peak, 3000) << sound.name << " is silent";
    }
}

// A plain TEST without the fixture, so it does not depend on the suite's resources.
TEST(StandInResourceWriting, AFolderThatCannotBeMadeIsReported)
{
    // An ordinary file takes the place of the parent folder, which makes creating anything beneath
    // it impossible.
    const std::string blocker = vx::writable_path() + "not_a_folder";
    ASSERT_TRUE(vx::write_file(blocker, std::string_view("x")));
    std::string failed;
    EXPECT_FALSE(tools::write_resources(blocker + "/res", 2, failed));
    EXPECT_FALSE(failed.empty());
}

} // namespace
