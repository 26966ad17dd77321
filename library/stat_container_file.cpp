/*
 * Turns container entries into a byte image and back, and moves whole images between memory and
 * the writable folder. A save builds a CStat_image and passes its bytes to the write function; a
 * load reads the file into a string that must outlive the CStat_reader, which keeps a reference to
 * it.
 */
#include "library/stat_container_file.h"

#include "common/app_globals.h"
#include "library/get_settings_from_server.h"
#include "platform/engine/clock.h"
#include "platform/engine/file_utils.h"

CStat_image::CStat_image(int type, int32_t count, int sub_kind)
{
    m_bytes.reserve(64);
    m_bytes.push_back(0);
    m_bytes.push_back(static_cast<char>(type & 0xFF));
    m_bytes.push_back(static_cast<char>(sub_kind));
    gf_le_append(m_bytes, static_cast<uint32_t>(count), 4);
}

// The length must fit in one byte. Callers use the result to leave out the numbers that belong to
// a refused string.
bool CStat_image::f_add_string(std::string_view text)
{
    if (text.empty() || text.size() > 255)
        return false;
    m_bytes.push_back(static_cast<char>(text.size()));
    m_bytes.append(text);
    return true;
}

void CStat_image::f_add_u32(uint32_t value) { gf_le_append(m_bytes, value, 4); }

void CStat_image::f_add_u64(uint64_t value) { gf_le_append(m_bytes, value, 8); }

bool CStat_reader::f_header_ok(int type, int sub_kind) const
{
    // The size is tested first, so the header bytes are indexed only when they exist.
    return m_bytes.size() >= g_stat_min_file_size && m_bytes[0] == 0 &&
           static_cast<unsigned char>(m_bytes[1]) == (type & 0xFF) && m_bytes[2] == sub_kind;
}

int32_t CStat_reader::f_count() const
{
    uint32_t n = 0;
    // The count starts after the three single-byte header fields.
    C_le_reader(m_bytes, 3).f_read_u32(n);
    return static_cast<int32_t>(n);
}

std::string gf_stat_read_file(const std::string& file_name)
{
    std::string bytes;
    // A failed read may not pass partial bytes on to the parser.
    if (!vx::read_file(g_s_WritablePath + file_name, bytes))
        bytes.clear();
    return bytes;
}

bool gf_stat_write_file(const std::string& file_name, const std::string& bytes)
{
    vx::create_folder(g_s_WritablePath + "stat");
    if (file_name.rfind("stat/tcu/", 0) == 0)
        vx::create_folder(g_s_WritablePath + "stat/tcu");
    return vx::write_file(g_s_WritablePath + file_name, bytes);
}

void gf_stat_delete_file(const std::string& file_name)
{
    if (!file_name.empty())
        vx::remove_file(g_s_WritablePath + file_name);
}

std::string gf_stat_load_tries_key(int type)
{
    return "stat___successful_load__at_start_tries_" + std::to_string(type);
}

std::string gf_stat_save_tries_key(int type)
{
    return "stat___successful_saves_at_start_tries_" + std::to_string(type);
}

bool gf_stat_budget_exceeded(int64_t start_ms)
{
    // Using up exactly the budget is still within it.
    return start_ms + int64_t(g__gsfs.timeout__to_load_home_db_file_ms) < vx::engine_ms();
}
