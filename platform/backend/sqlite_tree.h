#pragma once
// The embedded store's database file: one SQLite table with a row per leaf of the tree, keyed
// by the leaf's path (its segments joined by "/") with the value's type kept beside the value,
// so integers, doubles, strings and booleans come back exact. A write replaces the rows below
// its path (a range of keys) and the rows of the leaves above it, so a commit touches only the
// leaves it changes. The file is in WAL mode with full synchronisation: a committed
// transaction survives a crash and a power cut. One thread at a time.
#include "platform/backend/db_value.h"

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace vx::db {

using TreeWrites = std::vector<std::pair<std::vector<std::string>, Value>>;

class SqliteTree {
public:
    // Opens (or creates) the database; null with the reason when the file is no database of
    // ours or cannot be opened.
    static std::unique_ptr<SqliteTree> open(const std::string& file, std::string* error);
    ~SqliteTree();
    SqliteTree(const SqliteTree&) = delete;
    SqliteTree& operator=(const SqliteTree&) = delete;

    // Every row read into one tree; null with the reason when a row breaks the tree's rules
    // or the file is damaged.
    std::optional<Value> load(std::string* error);
    // Applies the writes in order in one transaction; false (nothing applied) on failure.
    bool write(const TreeWrites& writes, std::string* error);

private:
    explicit SqliteTree(sqlite3* db) : m_db(db) {}
    bool prepare(std::string* error);
    bool apply(const std::vector<std::string>& path, const Value& value);
    bool insert_leaves(std::string& path, const Value& value);
    bool run(const char* sql, std::string* error);
    std::string last_error() const;

    sqlite3* m_db = nullptr;
    sqlite3_stmt* m_delete_one = nullptr;
    sqlite3_stmt* m_delete_range = nullptr;
    sqlite3_stmt* m_insert = nullptr;
};

} // namespace vx::db
