/*
 * Stores numbers lowest byte first and reads them back, along with strings that carry their length
 * in front. Fixed-width reads go through read_as to f_read and string reads through
 * f_read_counted; they share one position, which moves on only when the whole item is there.
 */
#include "library/le_bytes.h"

void gf_le_append(std::string& out, uint64_t value, std::size_t size)
{
    for (std::size_t i = 0; i < size; ++i)
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

bool C_le_reader::f_skip(std::size_t count)
{
    // Comparing with the bytes left, not with m_pos + count, keeps a huge count from wrapping
    // round and passing.
    if (f_remaining() < count)
        return false;
    m_pos += count;
    return true;
}

bool C_le_reader::f_read(uint64_t& out, std::size_t size)
{
    if (f_remaining() < size)
        return false;
    out = 0;
    // The unsigned char cast keeps a byte such as 0xFF from being sign-extended over the higher
    // bits; the bytes 34 12 give 0x1234.
    for (std::size_t i = 0; i < size; ++i)
        out |= uint64_t(static_cast<unsigned char>(m_bytes[m_pos + i])) << (8 * i);
    m_pos += size;
    return true;
}

namespace {

// The next `size` bytes as a number of type T; `out` stays as it was when they are not there.
template <typename T>
bool read_as(C_le_reader& reader, T& out, std::size_t size)
{
    uint64_t value = 0;
    if (!reader.f_read(value, size))
        return false;
    out = static_cast<T>(value);
    return true;
}

} // namespace

bool C_le_reader::f_read_u16(std::size_t& out) { return read_as(*this, out, 2); }

bool C_le_reader::f_read_u32(uint32_t& out) { return read_as(*this, out, 4); }

bool C_le_reader::f_read_i64(int64_t& out) { return read_as(*this, out, 8); }

bool C_le_reader::f_read_short_string(std::string& out)
{
    return f_read_counted(out, 1);
}

bool C_le_reader::f_read_string(std::string& out)
{
    return f_read_counted(out, 2);
}

bool C_le_reader::f_read_counted(std::string& out, std::size_t length_size)
{
    const std::size_t start = m_pos;
    uint64_t length = 0;
    if (!f_read(length, length_size) || f_remaining() < length) {
        // The length may already have been read, so the position goes back to before it.
        m_pos = start;
        return false;
    }
    out.assign(m_bytes, m_pos, static_cast<std::size_t>(length));
    m_pos += static_cast<std::size_t>(length);
    return true;
}
