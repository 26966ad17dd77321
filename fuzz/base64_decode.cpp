// Decodes arbitrary text as base64 and checks that nothing is read past the given length and
// that coding round-trips: the bytes of any text encode back to text that decodes to them, and
// any bytes survive an encoding and its decoding.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "common/base64.h"

namespace {

std::vector<unsigned char> decode_encoding_of(const std::vector<unsigned char>& bytes)
{
    const std::string text =
        base64_encode__starts_with_extra_space(bytes.data(), static_cast<unsigned>(bytes.size()));
    // The encoding starts with its extra space, which the decoder would stop at.
    return base64_decode(text.data() + 1, static_cast<int>(text.size() - 1));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 1u << 20)
        return 0;
    // An exact-size copy, so a read past the length is a sanitizer error.
    std::vector<char> text(data, data + size);
    const std::vector<unsigned char> decoded = base64_decode(text.data(), static_cast<int>(text.size()));
    if (decoded.size() > size / 4 * 3 + 2)
        std::abort();
    if (decode_encoding_of(decoded) != decoded)
        std::abort();
    const std::vector<unsigned char> raw(data, data + size);
    if (decode_encoding_of(raw) != raw)
        std::abort();
    return 0;
}
