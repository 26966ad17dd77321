#include "platform/backend/sqlite_tree.h"

#include "platform/backend/db_rules.h"

#include <sqlite3.h>

#include <cmath>
#include <cstdint>
#include <optional>
#include <string_view>

namespace vx::db {
namespace {

// Marks the file as ours ("VXDB"), so another program's database is never read as a tree.
constexpr int application_id = 0x56584442;
constexpr int format_version = 1;

enum LeafType : int { leaf_bool = 1, leaf_int64 = 2, leaf_double = 3, leaf_string = 4 };

std::string joined(const std::vector<std::string>& path, std::size_t count)
{
    std::string key;
    for (std::size_t i = 0; i < count; ++i) {
        if (i != 0)
            key += '/';
        key += path[i];
    }
    return key;
}

bool bind_text_key(sqlite3_stmt* statement, int index, const std::string& key)
{
    // A blob keeps the byte order of the keys; a non-null pointer keeps "" from reading as NULL.
    return sqlite3_bind_blob(statement, index, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT) == SQLITE_OK;
}

bool step_done(sqlite3_stmt* statement)
{
    const int result = sqlite3_step(statement);
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    return result == SQLITE_DONE;
}

std::string column_bytes(sqlite3_stmt* statement, int column)
{
    const auto* bytes = static_cast<const char*>(sqlite3_column_blob(statement, column));
    const int size = sqlite3_column_bytes(statement, column);
    return bytes != nullptr ? std::string(bytes, static_cast<std::size_t>(size)) : std::string();
}

// The leaf a row holds; null when its type and its value disagree.
Value leaf_of_row(sqlite3_stmt* statement)
{
    const int type = sqlite3_column_int(statement, 1);
    const int stored = sqlite3_column_type(statement, 2);
    if (type == leaf_bool && stored == SQLITE_INTEGER) {
        const auto v = sqlite3_column_int64(statement, 2);
        return v == 0 || v == 1 ? Value(v == 1) : Value();
    }
    if (type == leaf_int64 && stored == SQLITE_INTEGER)
        return Value(static_cast<std::int64_t>(sqlite3_column_int64(statement, 2)));
    if (type == leaf_double && stored == SQLITE_FLOAT)
        return Value(sqlite3_column_double(statement, 2));
    if (type == leaf_string && stored == SQLITE_BLOB)
        return Value(column_bytes(statement, 2));
    return {};
}

// Puts `leaf` at `path` unless the tree already holds a leaf above it or anything below it.
bool place_leaf(Value& tree, const std::vector<std::string>& path, Value leaf)
{
    const Value* node = &tree;
    for (const auto& segment : path) {
        node = &node->child(segment);
        if (!node->is_null() && !node->is_map())
            return false;
    }
    if (!node->is_null())
        return false;
    tree.assign(path, std::move(leaf));
    return true;
}

// Builds the tree from rows in key order. The leaves of one parent come one after the other
// (the keys below a path are one range), so they are gathered and put in place together:
// one walk down the tree for a map's fields, and none per file of a large library. A row
// whose parent is the previous row's needs only its last segment read and checked.
class TreeLoader {
public:
    // False when the row's path breaks the key rules, or its leaf would sit inside another
    // leaf or hold one below it.
    bool add(std::string_view key, Value leaf, std::string* why)
    {
        const std::size_t slash = key.rfind('/');
        const std::string_view last = slash == std::string_view::npos ? key : key.substr(slash + 1);
        if (slash != std::string_view::npos && m_has_parent && key.substr(0, slash) == m_parent_key) {
            if (!is_valid_segment(last)) {
                *why = "a row with an invalid path";
                return false;
            }
        } else if (!start_parent(key, slash, why)) {
            return false;
        }
        if (leaf.is_null() || !is_storable(leaf, m_parent.size() + 1)) {
            *why = "a row whose value breaks the rules: " + std::string(key);
            return false;
        }
        m_leaves.emplace_hint(m_leaves.end(), std::string(last), std::move(leaf));
        return true;
    }

    std::optional<Value> take()
    {
        if (!place_leaves())
            return std::nullopt;
        return std::move(m_tree);
    }

private:
    // The leaves gathered so far go in place; the row's parent becomes the one to gather for.
    bool start_parent(std::string_view key, std::size_t slash, std::string* why)
    {
        std::vector<std::string> path;
        if (key.empty() || !split_path(key, path)) {
            *why = "a row with an invalid path";
            return false;
        }
        if (!place_leaves()) {
            *why = "a row inside another leaf, near " + std::string(key);
            return false;
        }
        path.pop_back();
        m_parent = std::move(path);
        m_parent_key.assign(slash == std::string_view::npos ? std::string_view() : key.substr(0, slash));
        m_has_parent = true;
        return true;
    }

    bool place_leaves()
    {
        if (m_leaves.empty())
            return true;
        const Value* node = &m_tree;
        for (const auto& segment : m_parent) {
            node = &node->child(segment);
            if (!node->is_null() && !node->is_map())
                return false;
        }
        bool placed = true;
        if (node->is_null()) {
            m_tree.assign(m_parent, Value(std::move(m_leaves)));
        } else {
            // The parent has children already (from deeper rows before these): one by one.
            std::vector<std::string> path = m_parent;
            for (auto& [key, leaf] : m_leaves) {
                path.push_back(key);
                placed = placed && place_leaf(m_tree, path, std::move(leaf));
                path.pop_back();
            }
        }
        m_leaves.clear();
        return placed;
    }

    std::string m_parent_key;
    bool m_has_parent = false;
    Value m_tree;
    std::vector<std::string> m_parent;
    Value::Map m_leaves;
};

} // namespace

std::unique_ptr<SqliteTree> SqliteTree::open(const std::string& file, std::string* error)
{
    sqlite3* db = nullptr;
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    if (sqlite3_open_v2(file.c_str(), &db, flags, nullptr) != SQLITE_OK) {
        if (error != nullptr)
            *error = db != nullptr ? sqlite3_errmsg(db) : "out of memory";
        sqlite3_close(db);
        return nullptr;
    }
    std::unique_ptr<SqliteTree> tree(new SqliteTree(db));
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, 2000);
    if (!tree->prepare(error))
        return nullptr;
    return tree;
}

SqliteTree::~SqliteTree()
{
    sqlite3_finalize(m_delete_one);
    sqlite3_finalize(m_delete_range);
    sqlite3_finalize(m_insert);
    sqlite3_close(m_db);
}

std::string SqliteTree::last_error() const
{
    return sqlite3_errmsg(m_db);
}

bool SqliteTree::run(const char* sql, std::string* error)
{
    char* message = nullptr;
    if (sqlite3_exec(m_db, sql, nullptr, nullptr, &message) == SQLITE_OK)
        return true;
    if (error != nullptr)
        *error = message != nullptr ? message : last_error();
    sqlite3_free(message);
    return false;
}

bool SqliteTree::prepare(std::string* error)
{
    // Reading the header first tells a file of another kind from ours before anything is written.
    sqlite3_stmt* query = nullptr;
    if (sqlite3_prepare_v2(m_db, "PRAGMA application_id", -1, &query, nullptr) != SQLITE_OK) {
        if (error != nullptr)
            *error = last_error();
        return false;
    }
    const int step = sqlite3_step(query);
    const int id = step == SQLITE_ROW ? sqlite3_column_int(query, 0) : -1;
    sqlite3_finalize(query);
    if (step != SQLITE_ROW) {
        if (error != nullptr)
            *error = last_error();
        return false;
    }
    if (id != 0 && id != application_id) {
        if (error != nullptr)
            *error = "not a database of this game";
        return false;
    }
    if (id == 0) {
        // A new file, or one without our mark: only an empty database takes the mark.
        sqlite3_stmt* count = nullptr;
        sqlite3_prepare_v2(m_db, "SELECT count(*) FROM sqlite_master", -1, &count, nullptr);
        const bool empty = sqlite3_step(count) == SQLITE_ROW && sqlite3_column_int(count, 0) == 0;
        sqlite3_finalize(count);
        if (!empty) {
            if (error != nullptr)
                *error = "not a database of this game";
            return false;
        }
    }
    // Pages of 16 KiB hold a map's file of a few KB in its row, without overflow pages; a new
    // file takes the size before its first write. The log of commits is cut back to 16 MiB
    // after each checkpoint.
    if (!run("PRAGMA page_size=16384; PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;"
             " PRAGMA journal_size_limit=16777216;",
             error))
        return false;
    if (id == 0) {
        const std::string create = "CREATE TABLE leaf(path BLOB PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value)"
                                   " WITHOUT ROWID; PRAGMA application_id=" +
                                   std::to_string(application_id) + "; PRAGMA user_version=" +
                                   std::to_string(format_version) + ";";
        if (!run(("BEGIN; " + create + " COMMIT;").c_str(), error))
            return false;
    }
    const bool prepared =
        sqlite3_prepare_v2(m_db, "DELETE FROM leaf WHERE path = ?1", -1, &m_delete_one, nullptr) == SQLITE_OK &&
        sqlite3_prepare_v2(m_db, "DELETE FROM leaf WHERE path >= ?1 AND path < ?2", -1, &m_delete_range, nullptr) ==
            SQLITE_OK &&
        sqlite3_prepare_v2(m_db, "INSERT INTO leaf(path, type, value) VALUES (?1, ?2, ?3)", -1, &m_insert, nullptr) ==
            SQLITE_OK;
    if (!prepared && error != nullptr)
        *error = last_error();
    return prepared;
}

std::optional<Value> SqliteTree::load(std::string* error)
{
    sqlite3_stmt* rows = nullptr;
    if (sqlite3_prepare_v2(m_db, "SELECT path, type, value FROM leaf", -1, &rows, nullptr) != SQLITE_OK) {
        if (error != nullptr)
            *error = last_error();
        return std::nullopt;
    }
    TreeLoader loader;
    std::string why;
    int result = SQLITE_ROW;
    while ((result = sqlite3_step(rows)) == SQLITE_ROW) {
        const auto* bytes = static_cast<const char*>(sqlite3_column_blob(rows, 0));
        const std::string_view key(bytes != nullptr ? bytes : "", static_cast<std::size_t>(sqlite3_column_bytes(rows, 0)));
        if (!loader.add(key, leaf_of_row(rows), &why))
            break;
    }
    if (why.empty() && result != SQLITE_DONE)
        why = last_error();
    sqlite3_finalize(rows);
    std::optional<Value> tree;
    if (why.empty() && !(tree = loader.take()))
        why = "a row inside another leaf";
    if (!why.empty()) {
        if (error != nullptr)
            *error = why;
        return std::nullopt;
    }
    return tree;
}

bool SqliteTree::insert_leaves(std::string& key, const Value& value)
{
    if (value.is_map()) {
        const std::size_t size = key.size();
        for (const auto& [child_key, child] : value.as_map()) {
            if (size != 0)
                key += '/';
            key += child_key;
            const bool ok = insert_leaves(key, child);
            key.resize(size);
            if (!ok)
                return false;
        }
        return true;
    }
    if (!bind_text_key(m_insert, 1, key))
        return false;
    switch (value.type()) {
    case ValueType::boolean:
        sqlite3_bind_int(m_insert, 2, leaf_bool);
        sqlite3_bind_int64(m_insert, 3, value.as_bool() ? 1 : 0);
        break;
    case ValueType::int64:
        sqlite3_bind_int(m_insert, 2, leaf_int64);
        sqlite3_bind_int64(m_insert, 3, value.as_int64());
        break;
    case ValueType::real:
        sqlite3_bind_int(m_insert, 2, leaf_double);
        sqlite3_bind_double(m_insert, 3, value.as_double());
        break;
    case ValueType::string: {
        const std::string& text = value.as_string();
        sqlite3_bind_int(m_insert, 2, leaf_string);
        sqlite3_bind_blob(m_insert, 3, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
        break;
    }
    case ValueType::null:
    case ValueType::map:
        sqlite3_reset(m_insert);
        sqlite3_clear_bindings(m_insert);
        return true;
    }
    return step_done(m_insert);
}

bool SqliteTree::apply(const std::vector<std::string>& path, const Value& value)
{
    std::string key = joined(path, path.size());
    if (path.empty()) {
        if (!run("DELETE FROM leaf", nullptr))
            return false;
    } else {
        // A leaf on the way is replaced by the maps the write creates.
        for (std::size_t count = 1; count < path.size(); ++count)
            if (!bind_text_key(m_delete_one, 1, joined(path, count)) || !step_done(m_delete_one))
                return false;
        // The node itself and everything below it: the keys from "<path>/" up to "<path>0".
        if (!bind_text_key(m_delete_one, 1, key) || !step_done(m_delete_one))
            return false;
        if (!bind_text_key(m_delete_range, 1, key + '/') || !bind_text_key(m_delete_range, 2, key + '0') ||
            !step_done(m_delete_range))
            return false;
    }
    return insert_leaves(key, value);
}

bool SqliteTree::write(const TreeWrites& writes, std::string* error)
{
    if (!run("BEGIN IMMEDIATE", error))
        return false;
    for (const auto& [path, value] : writes) {
        if (!apply(path, value)) {
            if (error != nullptr)
                *error = last_error();
            run("ROLLBACK", nullptr);
            return false;
        }
    }
    if (run("COMMIT", error))
        return true;
    run("ROLLBACK", nullptr);
    return false;
}

} // namespace vx::db
