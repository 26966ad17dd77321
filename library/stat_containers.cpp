/*
 * Loads and saves the persisted containers through CStat_reader and CStat_image. The plain sets
 * and maps just read or write everything, while the counted ones add try counters and a usable
 * flag, and two of them also share the budgeted load and save templates. A load has to finish
 * before a save does anything, because m_bl_not_loaded blocks saving. A timeout lowers a counter
 * and stops use of the file, and when the counter runs out the failure action deletes the file and
 * starts afresh.
 */
#include "library/stat_containers.h"

#include "library/map_texts.h"

#include "library/stat_container_file.h"
#include "library/stat_l_w_common.h"
#include "localisation/cle.h"
#include "platform/engine/clock.h"
#include "platform/engine/settings_store.h"

namespace {

// Reads entries until one does not fit in the file; the earlier ones stay.
template <typename ReadOne>
void read_entries(CStat_reader& reader, ReadOne read_one)
{
    while (!reader.f_at_end() && read_one(reader)) {
    }
}

} // namespace

// ---- the counted file record ----

void C_Stat_counted_file::f_restore_tries()
{
    m_load_tries = vx::settings_get_integer(gf_stat_load_tries_key(m_type), m_load_tries);
    m_save_tries = vx::settings_get_integer(gf_stat_save_tries_key(m_type), m_save_tries);
}

bool C_Stat_counted_file::f_may_use_file()
{
    // A container without a file name is marked unusable, which also stops later budgeted saves.
    if (m_file_name.empty())
        m_bl_file_usable = 0;
    return m_bl_file_usable != 0;
}

void C_Stat_counted_file::f_count_load_success()
{
    // Each success wins back one try, up to 5; at 5 nothing is written to the settings.
    if (m_load_tries <= 4)
        vx::settings_set_integer(gf_stat_load_tries_key(m_type), ++m_load_tries);
}

bool C_Stat_counted_file::f_count_load_timeout()
{
    // The value before the decrement decides. From 5, four timeouts leave 4, 3, 2 and 1 and return
    // true; a fifth finds 1 and returns false, so the caller runs its failure action, and the
    // lowered value is not stored.
    const int32_t before = m_load_tries--;
    if (before <= 1)
        return false;
    m_bl_file_usable = 0;
    vx::settings_set_integer(gf_stat_load_tries_key(m_type), m_load_tries);
    return true;
}

void C_Stat_counted_file::f_count_save_success()
{
    if (m_save_tries < 5)
        vx::settings_set_integer(gf_stat_save_tries_key(m_type), ++m_save_tries);
}

bool C_Stat_counted_file::f_count_save_timeout()
{
    // This is the same rule as for loads, on a separate counter: a stored value of 1 means the
    // next timeout fails.
    const int32_t before = m_save_tries--;
    if (before < 2)
        return false;
    m_bl_file_usable = 0;
    vx::settings_set_integer(gf_stat_save_tries_key(m_type), m_save_tries);
    return true;
}

// The entries in memory are not touched here, so callers clear m_data themselves.
void C_Stat_counted_file::f_reset_file_record()
{
    gf_stat_delete_file(m_file_name);
    m_load_tries = 5;
    m_save_tries = 5;
    vx::settings_set_integer(gf_stat_load_tries_key(m_type), 5);
    vx::settings_set_integer(gf_stat_save_tries_key(m_type), 5);
    m_bl_not_loaded = 0;
    m_bl_file_usable = 1;
}

// After a timeout the entries read so far stay in memory. The cleared usable flag then keeps
// f_budgeted_save from replacing the full file with that partial data.
template <typename Data, typename ReadOne, typename Fail>
void C_Stat_counted_file::f_budgeted_load(Data& data, ReadOne read_one, Fail fail)
{
    data.clear();
    const int64_t start = vx::engine_ms();
    if (!f_may_use_file()) {
        // An unusable file counts as loaded and empty, so the container can still be used in
        // memory.
        m_bl_not_loaded = 0;
        return;
    }
    const std::string bytes = gf_stat_read_file(m_file_name);
    CStat_reader reader(bytes);
    bool timed_out = false;
    // A missing file or a foreign header leaves the container empty and still counts as a
    // successful load.
    if (reader.f_header_ok(m_type)) {
        // The stored count serves only as a limit check; the loop below reads until the data ends
        // or an entry fails.
        if (reader.f_count() > g_stat_max_entries) {
            fail();
            return;
        }
        // The clock is read after entries 512, 1024 and so on, so a file with fewer than 512
        // entries cannot time out here.
        for (int n = 1; !reader.f_at_end() && read_one(reader); ++n)
            if (n % g_stat_budget_check_every == 0 && gf_stat_budget_exceeded(start)) {
                timed_out = true;
                break;
            }
    }
    if (!timed_out) {
        f_count_load_success();
    } else if (!f_count_load_timeout()) {
        fail();
        return;
    }
    m_bl_not_loaded = 0;
}

template <typename Data, typename WriteOne, typename Fail>
void C_Stat_counted_file::f_budgeted_save(const Data& data, WriteOne write_one, Fail fail)
{
    // Saving before a load would replace the file with an incomplete container.
    if (m_bl_not_loaded || m_file_name.empty() || !m_bl_file_usable)
        return;
    const int64_t start = vx::engine_ms();
    if (data.size() > std::size_t(g_stat_max_entries)) {
        fail();
        return;
    }
    CStat_image image(m_type, static_cast<int32_t>(data.size()));
    bool timed_out = false;
    int n = 0;
    for (const auto& element : data) {
        write_one(image, element);
        if (++n % g_stat_budget_check_every == 0 && gf_stat_budget_exceeded(start)) {
            timed_out = true;
            break;
        }
    }
    // The loop leaves up to 511 entries unchecked, so the clock is read once more before the write
    // is started.
    timed_out = timed_out || gf_stat_budget_exceeded(start);
    // A write that fails is no success: the counter stays, and the old file is still whole.
    const bool written = !timed_out && gf_stat_write_file(m_file_name, image.f_bytes());
    // The write itself counts against the budget: if it ends too late, the save is treated as a
    // timeout even though the new file was written.
    if (!timed_out && !gf_stat_budget_exceeded(start)) {
        if (written)
            f_count_save_success();
        return;
    }
    if (!f_count_save_timeout())
        fail();
}

// ---- C_Stat__str_set ----

void C_Stat__str_set::f_load()
{
    m_data.clear();
    const std::string bytes = gf_stat_read_file(m_file_name);
    CStat_reader reader(bytes);
    if (!m_file_name.empty() && reader.f_header_ok(m_type))
        read_entries(reader, [this](CStat_reader& r) {
            // A string cut off by the end of the file stops the reading, while an empty one is
            // passed over.
            std::string text;
            if (!r.f_read_string(text))
                return false;
            if (!text.empty())
                m_data.insert(std::move(text));
            return true;
        });
    m_bl_not_loaded = 0;
}

void C_Stat__str_set::f_save()
{
    if (m_bl_not_loaded || m_file_name.empty())
        return;
    // The header count is the size of the set. f_load does not use it, but reads to the end of the
    // data.
    CStat_image image(m_type, static_cast<int32_t>(m_data.size()));
    for (const auto& text : m_data)
        image.f_add_string(text);
    gf_stat_write_file(m_file_name, image.f_bytes());
}

void C_Stat__str_set::f_load__seen_comments()
{
    // Only a language of the catalogue names a file; before one is chosen the catalogue's own
    // index gives it.
    const std::string code = gf_interface_language_code();
    if (!gf_is_catalogue_language_code(code)) {
        // Without a known language the set is empty but counts as loaded.
        m_data.clear();
        m_bl_not_loaded = 0;
        return;
    }
    m_file_name = "stat/tcu/" + code;
    f_load();
}

void C_Stat__str_set::f_save__seen_comments(const std::string& language_code)
{
    m_file_name = "stat/tcu/" + language_code;
    // The flag is cleared because f_save would otherwise return without writing when no load came
    // before.
    m_bl_not_loaded = 0;
    f_save();
}

// ---- C_Stat__str_map_str ----

void C_Stat__str_map_str::f_load()
{
    m_data.clear();
    const std::string bytes = gf_stat_read_file(m_file_name);
    CStat_reader reader(bytes);
    if (!m_file_name.empty() && reader.f_header_ok(m_type))
        read_entries(reader, [this](CStat_reader& r) {
            std::string key;
            std::string value;
            if (!r.f_read_string(key) || !r.f_read_string(value))
                return false;
            // If a key occurs twice in the file, emplace keeps the first value.
            if (!key.empty())
                m_data.emplace(std::move(key), std::move(value));
            return true;
        });
    m_bl_not_loaded = 0;
}

void C_Stat__str_map_str::f_save()
{
    if (m_bl_not_loaded || m_file_name.empty())
        return;
    CStat_image image(m_type, static_cast<int32_t>(m_data.size()));
    // Both strings are checked before either is written, since a key without its value would make
    // the reader take the next key as the value.
    for (const auto& [key, value] : m_data)
        if (!key.empty() && key.size() <= 255 && !value.empty() && value.size() <= 255) {
            image.f_add_string(key);
            image.f_add_string(value);
        }
    gf_stat_write_file(m_file_name, image.f_bytes());
}

// ---- C_Stat_L_w ----

void C_Stat_L_w::f_load()
{
    f_budgeted_load(
        m_data,
        [this](CStat_reader& r) {
            std::string key;
            uint64_t value = 0;
            if (!r.f_read_string(key) || !r.f_read_u64(value))
                return false;
            // The entry is stored only after both parts were read; for a repeated key the last
            // value wins.
            m_data[key] = value;
            return true;
        },
        [this] { f_failure_action(); });
}

void C_Stat_L_w::f_save()
{
    f_budgeted_save(
        m_data,
        [](CStat_image& image, const auto& element) {
            // The number follows only an accepted key, so the pairs in the file stay aligned.
            if (image.f_add_string(element.first))
                image.f_add_u64(element.second);
        },
        [this] { f_failure_action(); });
}

// The budgeted load and save return right after calling this, so they do not go on working with
// the cleared data.
void C_Stat_L_w::f_failure_action()
{
    // The five per-map counter files describe the same maps, so they always go together.
    if (m_type >= 0 && m_type <= 4)
        g__ALW_common.f_delete_file_and_clear_memory__ALL(0);
    else
        f_delete_file_and_clear_memory();
}

void C_Stat_L_w::f_delete_file_and_clear_memory()
{
    m_data.clear();
    f_reset_file_record();
}

// ---- C_str_map_LL_LL ----

void C_str_map_LL_LL::f_load()
{
    // This load has no time budget or entry limit and leaves the try counters alone; it only
    // respects the usable flag.
    m_data.clear();
    if (f_may_use_file()) {
        const std::string bytes = gf_stat_read_file(m_file_name);
        CStat_reader reader(bytes);
        if (reader.f_header_ok(m_type))
            read_entries(reader, [this](CStat_reader& r) {
                std::string key;
                C_TL_AD votes;
                if (!r.f_read_string(key) || !r.f_read_i64(votes.m_TL) || !r.f_read_i64(votes.m_AD))
                    return false;
                m_data[key] = votes;
                return true;
            });
    }
    m_bl_not_loaded = 0;
}

void C_str_map_LL_LL::f_save()
{
    if (m_bl_not_loaded || m_file_name.empty() || !m_bl_file_usable)
        return;
    CStat_image image(m_type, static_cast<int32_t>(m_data.size()));
    // As in the counter map, the votes of a refused key are left out with it.
    for (const auto& [key, votes] : m_data)
        if (image.f_add_string(key)) {
            image.f_add_i64(votes.m_TL);
            image.f_add_i64(votes.m_AD);
        }
    // Only a completed write raises the save counter, and nothing in this class lowers it.
    if (gf_stat_write_file(m_file_name, image.f_bytes()))
        f_count_save_success();
}

// ---- C_Stat_my_maps_24h_chng_w ----

void C_Stat_my_maps_24h_chng_w::f_load()
{
    f_budgeted_load(
        m_data,
        [this](CStat_reader& r) {
            std::string key;
            uint64_t value = 0;
            uint64_t time = 0;
            if (!r.f_read_string(key) || !r.f_read_u64(value) || !r.f_read_u64(time))
                return false;
            m_data.insert({std::move(key), value, time});
            return true;
        },
        [this] { f_delete_file_and_clear_memory(0); });
    // Old samples are dropped after every load, including one cut short by the budget. A sample
    // exactly at the cutoff goes too, which matches the test in f_filter_oldest_vals.
    const int64_t cutoff = f_window_cutoff_ms();
    std::erase_if(m_data, [cutoff](const auto& sample) { return static_cast<int64_t>(sample.m_time_ms) <= cutoff; });
    // The per-key maps are derived from m_data, so they are rebuilt once it has been pruned; after
    // a failed load this empties them.
    f_filter_oldest_vals();
}

void C_Stat_my_maps_24h_chng_w::f_save()
{
    f_budgeted_save(
        m_data,
        [](CStat_image& image, const auto& sample) {
            if (image.f_add_string(sample.m_key)) {
                image.f_add_u64(sample.m_value);
                image.f_add_u64(sample.m_time_ms);
            }
        },
        [this] { f_delete_file_and_clear_memory(0); });
}

// Only the samples and the file record are reset here; the derived maps change when
// f_filter_oldest_vals next runs.
void C_Stat_my_maps_24h_chng_w::f_delete_file_and_clear_memory(int)
{
    m_data.clear();
    f_reset_file_record();
}
