/*
 * Loads a JSON file into a map when a store is constructed, answers reads from that map and
 * rewrites the whole file when a value changes. m_bl_file_in_sync links store() and
 * write_through(): while it is false, even an unchanged value is written again. The free functions
 * at the end forward to a single store owned by current_store(), and a pointer taken from
 * settings_store() is valid only until the next open or close.
 */
#include "platform/engine/settings_store.h"

#include "platform/engine/file_problems.h"
#include "platform/engine/file_utils.h"
#include "platform/engine/kept_files.h"

#include <nlohmann/json.hpp>

#include <limits>
#include <memory>
#include <utility>

namespace vx {
namespace {

using Json = nlohmann::json;

// The file holds a few dozen short settings; anything larger is not a settings file of ours.
constexpr std::size_t k_max_file_bytes = 1u << 20;

// True when `text` is well-formed UTF-8 (no overlong forms, surrogates or code points
// above U+10FFFF): only such text can be stored in the JSON file and read back unchanged.
bool is_valid_utf8(const std::string& text)
{
    // Decodes one code point per round and checks it after assembly. E2 82 AC starts with 0x2,
    // becomes 0x82 and then 0x20AC, which is within the range for three bytes.
    std::size_t i = 0;
    const std::size_t n = text.size();
    while (i < n) {
        const auto lead = static_cast<unsigned char>(text[i]);
        int length = 0;
        char32_t code = 0;
        if (lead < 0x80) {
            ++i;
            continue;
        }
        // C0 and C1 are left out because they could only begin overlong forms; leads above F4
        // would exceed U+10FFFF.
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
            code = lead & 0x1F;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            code = lead & 0x0F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            code = lead & 0x07;
        } else {
            return false;
        }
        // Rejects a sequence cut off by the end of the text before the loop below reads its bytes.
        // i is below n here, so the subtraction cannot wrap.
        if (n - i < static_cast<std::size_t>(length))
            return false;
        for (int k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80)
                return false;
            code = (code << 6) | (next & 0x3F);
        }
        // Indexed by sequence length. E0 80 80 decodes to 0, below the 0x800 that three bytes must
        // reach, so it is refused as overlong.
        const char32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
        if (code < smallest[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            return false;
        i += static_cast<std::size_t>(length);
    }
    return true;
}

bool fits_int(std::int64_t value)
{
    return value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max();
}

std::unique_ptr<SettingsStore>& current_store()
{
    // A function-local static is built on first use, so it does not depend on the initialisation
    // order of globals in other files.
    static std::unique_ptr<SettingsStore> store;
    return store;
}

} // namespace

SettingsStore::SettingsStore(std::string file_path) : m_file_path(std::move(file_path))
{
    load();
}

void SettingsStore::load()
{
    remove_write_leftovers(m_file_path);
    const FileState state = file_state(m_file_path);
    if (state == FileState::missing)
        return;
    std::string text;
    Json root;
    // With exceptions off, bad JSON gives a discarded value, and a failed read leaves root null.
    // Neither is an object, so the single check below covers both.
    if (state == FileState::readable && read_file(m_file_path, text, k_max_file_bytes))
        root = Json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (!root.is_object()) {
        set_aside(state == FileState::readable ? "damaged, or larger than settings can be" : "not a readable file");
        return;
    }
    // Values of other kinds, such as booleans, fractions and nested objects, are skipped. The next
    // write is built from m_values alone, so it drops them from the file.
    for (const auto& [key, value] : root.items()) {
        // The library counts unsigned numbers as integers too, and parses numbers without a minus
        // sign as unsigned. They are sent to the next branch, which checks that they fit in 64
        // signed bits before the cast.
        if (value.is_number_integer() && !value.is_number_unsigned())
            m_values[key] = value.get<std::int64_t>();
        else if (value.is_number_unsigned() &&
                 value.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
            m_values[key] = static_cast<std::int64_t>(value.get<std::uint64_t>());
        else if (value.is_string())
            m_values[key] = value.get<std::string>();
    }
    m_bl_file_in_sync = true;
}

void SettingsStore::set_aside(const std::string& why)
{
    // Kept for a look; while it cannot be moved, nothing is written over it.
    m_set_aside = set_aside_file(m_file_path);
    std::string line = "settings: " + m_file_path + " could not be read (" + why + "); ";
    if (m_set_aside.empty()) {
        line += "it could not be set aside either, so the settings of this run are not kept";
        // An empty path turns this into an in-memory store, which is what keeps write_through off
        // the old file. The message is built first because it needs the path.
        m_file_path.clear();
    } else {
        line += "set aside as " + m_set_aside + ", starting with new settings";
    }
    report_file_problem(FileProblem::settings_set_aside, m_set_aside, line);
}

int SettingsStore::get_integer(const std::string& key, int default_value) const
{
    const auto it = m_values.find(key);
    if (it == m_values.end())
        return default_value;
    const auto* value = std::get_if<std::int64_t>(&it->second);
    return value != nullptr && fits_int(*value) ? static_cast<int>(*value) : default_value;
}

std::string SettingsStore::get_string(const std::string& key, const std::string& default_value) const
{
    const auto it = m_values.find(key);
    if (it == m_values.end())
        return default_value;
    const auto* value = std::get_if<std::string>(&it->second);
    return value != nullptr ? *value : default_value;
}

bool SettingsStore::has(const std::string& key) const
{
    // Checks only that the key is present, so it can be true while get_integer still gives the
    // default, as for a stored 3000000000 or a string.
    return m_values.count(key) != 0;
}

bool SettingsStore::set_integer(const std::string& key, int value)
{
    return store(key, Value(static_cast<std::int64_t>(value)));
}

bool SettingsStore::set_string(const std::string& key, const std::string& value)
{
    if (!is_valid_utf8(value))
        return false;
    return store(key, Value(value));
}

bool SettingsStore::store(const std::string& key, Value value)
{
    if (key.empty() || !is_valid_utf8(key))
        return false;
    auto it = m_values.find(key);
    // Skips the disk when nothing would change. After a failed write the flag is false, so setting
    // the same value again retries. The comparison includes the type: the string "5" differs from
    // the integer 5 and replaces it.
    if (it != m_values.end() && it->second == value && m_bl_file_in_sync)
        return true;
    m_values[key] = std::move(value);
    return write_through();
}

bool SettingsStore::write_through()
{
    if (m_file_path.empty()) {
        // With no file there is nothing to fall behind, so the flag is set and repeated values
        // return early in store().
        m_bl_file_in_sync = true;
        return true;
    }
    Json root = Json::object();
    for (const auto& entry : m_values)
        std::visit([&root, &entry](const auto& v) { root[entry.first] = v; }, entry.second);
    // Every key and string was checked on entry, so nothing is replaced here.
    const std::string text = root.dump(1, '\t', false, Json::error_handler_t::replace) + "\n";
    m_bl_file_in_sync = write_file(m_file_path, text);
    return m_bl_file_in_sync;
}

SettingsStore* settings_store()
{
    return current_store().get();
}

void settings_store_open()
{
    settings_store_open_file(writable_path() + "settings.json");
}

void settings_store_open_file(const std::string& file_path)
{
    // The new store is fully loaded before the assignment destroys the old one.
    current_store() = std::make_unique<SettingsStore>(file_path);
}

void settings_store_open_in_memory()
{
    current_store() = std::make_unique<SettingsStore>();
}

void settings_store_close()
{
    current_store().reset();
}

int settings_get_integer(const std::string& key, int default_value)
{
    const SettingsStore* store = settings_store();
    return store != nullptr ? store->get_integer(key, default_value) : default_value;
}

std::string settings_get_string(const std::string& key, const std::string& default_value)
{
    const SettingsStore* store = settings_store();
    return store != nullptr ? store->get_string(key, default_value) : default_value;
}

void settings_set_integer(const std::string& key, int value)
{
    // The result is dropped here; a caller that must know whether the value was accepted and
    // written calls the store directly.
    if (SettingsStore* store = settings_store())
        store->set_integer(key, value);
}

void settings_set_string(const std::string& key, const std::string& value)
{
    if (SettingsStore* store = settings_store())
        store->set_string(key, value);
}

} // namespace vx
