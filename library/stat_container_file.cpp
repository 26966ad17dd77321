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
    const auto n = static_cast<uint32_t>(count);
    for (int i = 0; i < 4; ++i)
        m_bytes.push_back(static_cast<char>((n >> (8 * i)) & 0xFF));
}

bool CStat_image::f_add_string(std::string_view text)
{
    if (text.empty() || text.size() > 255)
        return false;
    m_bytes.push_back(static_cast<char>(text.size()));
    m_bytes.append(text);
    return true;
}

void CStat_image::f_add_u32(uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        m_bytes.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

void CStat_image::f_add_u64(uint64_t value)
{
    for (int i = 0; i < 8; ++i)
        m_bytes.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

bool CStat_reader::f_header_ok(int type, int sub_kind) const
{
    return m_bytes.size() >= g_stat_min_file_size && m_bytes[0] == 0 &&
           static_cast<unsigned char>(m_bytes[1]) == (type & 0xFF) && m_bytes[2] == sub_kind;
}

bool CStat_reader::f_skip(std::size_t count)
{
    if (f_remaining() < count)
        return false;
    m_pos += count;
    return true;
}

bool CStat_reader::f_read_u32(uint32_t& out)
{
    if (f_remaining() < 4)
        return false;
    out = 0;
    for (int i = 0; i < 4; ++i)
        out |= uint32_t(static_cast<unsigned char>(m_bytes[m_pos + static_cast<std::size_t>(i)])) << (8 * i);
    m_pos += 4;
    return true;
}

int32_t CStat_reader::f_count() const
{
    uint32_t n = 0;
    for (int i = 0; i < 4; ++i)
        n |= uint32_t(static_cast<unsigned char>(m_bytes[3 + static_cast<std::size_t>(i)])) << (8 * i);
    return static_cast<int32_t>(n);
}

bool CStat_reader::f_read_string(std::string& out)
{
    if (m_pos >= m_bytes.size())
        return false;
    const std::size_t length = static_cast<unsigned char>(m_bytes[m_pos]);
    if (length > m_bytes.size() - m_pos - 1)
        return false;
    out.assign(m_bytes, m_pos + 1, length);
    m_pos += 1 + length;
    return true;
}

bool CStat_reader::f_read_u64(uint64_t& out)
{
    if (f_remaining() < 8)
        return false;
    out = 0;
    for (int i = 0; i < 8; ++i)
        out |= uint64_t(static_cast<unsigned char>(m_bytes[m_pos + static_cast<std::size_t>(i)])) << (8 * i);
    m_pos += 8;
    return true;
}

bool CStat_reader::f_read_i64(int64_t& out)
{
    uint64_t raw = 0;
    if (!f_read_u64(raw))
        return false;
    out = static_cast<int64_t>(raw);
    return true;
}

std::string gf_stat_read_file(const std::string& file_name)
{
    std::string bytes;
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
    return start_ms + int64_t(g__gsfs.timeout__to_load_home_db_file_ms) < vx::engine_ms();
}
