#pragma once
// The stat container file: byte 0 is 0, byte 1 the container's type id, byte 2 the layout's
// sub-kind (0), bytes 3..6 a signed little-endian entry count, then the entries. A string in an
// entry is a length byte and that many bytes; numbers are little-endian. Files live under
// "stat/" in the writable folder.
#include "library/le_bytes.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

constexpr int32_t g_stat_max_entries = 123456;   // counted containers refuse more
constexpr int g_stat_budget_check_every = 512;   // entries between two looks at the clock
constexpr std::size_t g_stat_header_size = 7;
constexpr std::size_t g_stat_min_file_size = 9;

// A file image being built: the header first, then the entries.
class CStat_image
{
public:
    CStat_image(int type, int32_t count, int sub_kind = 0);
    // False, writing nothing, for a string that is empty or longer than 255 bytes.
    bool f_add_string(std::string_view text);
    void f_add_u64(uint64_t value);
    void f_add_i64(int64_t value) { f_add_u64(static_cast<uint64_t>(value)); }
    void f_add_u32(uint32_t value);
    const std::string& f_bytes() const { return m_bytes; }

private:
    std::string m_bytes;
};

// Reads entries from a whole file. Every read fails once the entry would run past the end.
class CStat_reader
{
public:
    explicit CStat_reader(const std::string& bytes) : m_bytes(bytes), m_reader(bytes, g_stat_header_size) {}
    // The file is long enough and its header names this type with sub-kind 0.
    bool f_header_ok(int type, int sub_kind = 0) const;
    std::size_t f_remaining() const { return m_reader.f_remaining(); }
    // Passes over `count` bytes; false when fewer remain.
    bool f_skip(std::size_t count) { return m_reader.f_skip(count); }
    bool f_read_u32(uint32_t& out) { return m_reader.f_read_u32(out); }
    int32_t f_count() const;
    bool f_at_end() const { return f_remaining() == 0; }
    bool f_read_string(std::string& out) { return m_reader.f_read_short_string(out); }
    bool f_read_u64(uint64_t& out) { return m_reader.f_read_u64(out); }
    bool f_read_i64(int64_t& out) { return m_reader.f_read_i64(out); }

private:
    const std::string& m_bytes;
    C_le_reader m_reader;
};

// The whole file under the writable folder; empty when it is missing or unreadable.
std::string gf_stat_read_file(const std::string& file_name);
// Writes the image through a temporary file (the old file stays whole on failure), creating
// "stat" first, and "stat/tcu" for the seen-comments sets.
bool gf_stat_write_file(const std::string& file_name, const std::string& bytes);
void gf_stat_delete_file(const std::string& file_name);

// The settings keys of a container's try counters.
std::string gf_stat_load_tries_key(int type);
std::string gf_stat_save_tries_key(int type);

// More than the remote time budget "timeout__to_load_home_db_file_ms" has passed since start_ms
// (the engine clock); the budget is read at each call.
bool gf_stat_budget_exceeded(int64_t start_ms);
