#pragma once
// The key-value settings store: integers and strings by key, read with a default and written
// through at once. The store of the running program is one JSON file in the writable folder;
// tests can open one in memory. With no store open, reads give their defaults and writes are
// skipped. Main thread only.
#include <cstdint>
#include <map>
#include <string>
#include <variant>

namespace vx {

class SettingsStore {
public:
    // An empty store that lives in memory only.
    SettingsStore() = default;
    // The store kept in `file_path`; a missing file loads as empty. A corrupt or truncated file,
    // or one that is not a regular file or is larger than a settings file can be, is set aside
    // ("<file>.corrupt-<time>", reported as a file problem) and the store starts empty.
    explicit SettingsStore(std::string file_path);

    // A stored integer outside the 32-bit range, or a string under the key, reads as absent.
    int get_integer(const std::string& key, int default_value) const;
    std::string get_string(const std::string& key, const std::string& default_value) const;
    bool has(const std::string& key) const;

    // Store the value and write the file through. An empty key, or a key or string that is
    // not valid UTF-8, is refused (false) and changes nothing. False also when the file
    // could not be written; the value is then kept for this run and written with the next
    // successful write.
    bool set_integer(const std::string& key, int value);
    bool set_string(const std::string& key, const std::string& value);

    const std::string& file_path() const { return m_file_path; }
    // Where an unreadable file was moved at opening; "" when there was none.
    const std::string& set_aside_path() const { return m_set_aside; }

private:
    using Value = std::variant<std::int64_t, std::string>;

    bool store(const std::string& key, Value value);
    bool write_through();
    void load();
    void set_aside(const std::string& why);

    std::string m_file_path; // empty: in memory
    std::string m_set_aside;
    std::map<std::string, Value> m_values;
    bool m_bl_file_in_sync = false;
};

// The store of the running program; null while none is open.
SettingsStore* settings_store();
// Opens "settings.json" in the writable folder, or the given file, as the store.
void settings_store_open();
void settings_store_open_file(const std::string& file_path);
void settings_store_open_in_memory();
void settings_store_close();

// The same operations on the current store, doing nothing (reads: the default) without one.
int settings_get_integer(const std::string& key, int default_value);
std::string settings_get_string(const std::string& key, const std::string& default_value);
void settings_set_integer(const std::string& key, int value);
void settings_set_string(const std::string& key, const std::string& value);

} // namespace vx
