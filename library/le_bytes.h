#pragma once
// Little-endian numbers in byte strings, as the library's files keep them.
#include <cstddef>
#include <cstdint>
#include <string>

// Appends the `size` low bytes of `value` to `out`, lowest first.
void gf_le_append(std::string& out, uint64_t value, std::size_t size);

// Reads little-endian numbers from `bytes` on from `pos`. A read that would run past the end
// fails and moves nothing.
class C_le_reader
{
public:
    C_le_reader(const std::string& bytes, std::size_t pos) : m_bytes(bytes), m_pos(pos) {}

    std::size_t f_pos() const { return m_pos; }
    std::size_t f_remaining() const { return m_pos < m_bytes.size() ? m_bytes.size() - m_pos : 0; }
    // Passes over `count` bytes; false when fewer remain.
    bool f_skip(std::size_t count);
    // The next `size` bytes (at most 8) as a number.
    bool f_read(uint64_t& out, std::size_t size);
    bool f_read_u16(std::size_t& out);
    bool f_read_u32(uint32_t& out);
    bool f_read_u64(uint64_t& out) { return f_read(out, 8); }
    bool f_read_i64(int64_t& out);
    // A length byte, then that many bytes.
    bool f_read_short_string(std::string& out);
    // A 2-byte length, then that many bytes.
    bool f_read_string(std::string& out);

private:
    bool f_read_counted(std::string& out, std::size_t length_size);

    const std::string& m_bytes;
    std::size_t m_pos;
};
