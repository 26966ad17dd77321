/*
 * Stands between the game and a backend: each Reference call checks its input, then goes on to the
 * Database it points to. Writes, reads and transactions split the path into segments, hand the
 * backend a Promise and return that promise's future; a path or value that breaks the rules gives
 * a refused future instead. Listeners are passed by path text, and one that cannot be attached
 * hears OnCancelled. make_push_key works apart from any database and keeps its own locked state.
 */
#include "platform/backend/db_client.h"

#include "platform/backend/db_rules.h"

#include <chrono>
#include <mutex>
#include <random>

namespace vx::db {
namespace {

// The refusal is posted to the main thread like a backend's answer, so a caller sees the future
// pending first and needs no separate path for refused calls.
template <typename T>
Future<T> refused()
{
    Promise<T> promise;
    promise.complete(Error::refused);
    return promise.future();
}

std::vector<std::string> checked_path(const std::string& path, bool& ok)
{
    std::vector<std::string> segments;
    ok = split_path(path, segments);
    return segments;
}

// Joins without a stray slash when either side is empty: "" and "a" give "a", "a" and "" give "a",
// and "a" and "b/c" give "a/b/c".
std::string joined(const std::string& base, std::string_view relative)
{
    if (base.empty())
        return std::string(relative);
    if (relative.empty())
        return base;
    return base + "/" + std::string(relative);
}

// The posted function holds a shared pointer, so the listener lives until it has been told, even
// if the caller lets go of it at once.
void post_cancelled(std::shared_ptr<ValueListener> listener)
{
    vx::post_to_main_thread([listener] { listener->OnCancelled(Error::refused); });
}

void post_cancelled(std::shared_ptr<ChildListener> listener)
{
    vx::post_to_main_thread([listener] { listener->OnCancelled(Error::refused); });
}

} // namespace

std::string Reference::key() const
{
    // "a/b/c" gives "c"; a path without a slash is its own key, and the root gives an empty
    // string.
    const auto slash = m_path.rfind('/');
    return slash == std::string::npos ? m_path : m_path.substr(slash + 1);
}

Reference Reference::child(std::string_view relative_path) const
{
    if (m_database == nullptr)
        return {};
    std::string path = joined(m_path, relative_path);
    std::vector<std::string> segments;
    // Invalidity is inherited, so nothing below a bad reference becomes usable again. An empty
    // relative path is invalid too, as it would name this node and not a child.
    const bool valid = m_valid && !relative_path.empty() && split_path(path, segments);
    return Reference(m_database, std::move(path), valid);
}

Reference Reference::push_child() const
{
    return child(make_push_key());
}

Future<void> Reference::set_value(Value value) const
{
    bool ok = is_valid();
    const auto segments = checked_path(m_path, ok);
    if (!ok || !is_storable(value, segments.size()))
        return refused<void>();
    Promise<void> promise;
    m_database->set_checked(segments, std::move(value), promise);
    return promise.future();
}

Future<void> Reference::remove_value() const
{
    // Writing a null value is how a node is removed, so removal passes through the same checks as
    // any other write.
    return set_value(Value());
}

Future<void> Reference::update_children(const std::vector<std::pair<std::string, Value>>& values) const
{
    if (!is_valid())
        return refused<void>();
    // Every entry is checked and collected before the backend is called, so one bad entry refuses
    // the whole update with nothing written.
    std::vector<std::pair<std::vector<std::string>, Value>> checked;
    checked.reserve(values.size());
    for (const auto& [relative, value] : values) {
        bool ok = !relative.empty();
        auto segments = checked_path(joined(m_path, relative), ok);
        if (!ok || !is_storable(value, segments.size()))
            return refused<void>();
        checked.emplace_back(std::move(segments), value);
    }
    // One path inside another would make the result depend on the order of the entries.
    for (std::size_t i = 0; i < values.size(); ++i)
        for (std::size_t j = i + 1; j < values.size(); ++j)
            if (paths_overlap(values[i].first, values[j].first))
                return refused<void>();
    Promise<void> promise;
    m_database->update_checked(std::move(checked), promise);
    return promise.future();
}

Future<DataSnapshot> Reference::get_value() const
{
    // Tested ahead of the path check, so the connection state is answered whether or not the key
    // rules accept its path.
    if (m_database != nullptr && m_path == connected_path) {
        Promise<DataSnapshot> promise;
        m_database->get_connected(promise);
        return promise.future();
    }
    bool ok = is_valid();
    const auto segments = checked_path(m_path, ok);
    if (!ok)
        return refused<DataSnapshot>();
    Promise<DataSnapshot> promise;
    m_database->get_checked(segments, promise);
    return promise.future();
}

Future<DataSnapshot> Reference::run_transaction(TransactionHandler handler) const
{
    bool ok = is_valid() && handler != nullptr;
    const auto segments = checked_path(m_path, ok);
    if (!ok)
        return refused<DataSnapshot>();
    Promise<DataSnapshot> promise;
    m_database->transaction_checked(segments, std::move(handler), promise);
    return promise.future();
}

void Reference::add_value_listener(std::shared_ptr<ValueListener> listener) const
{
    if (!listener)
        return;
    // The connection path is let through here although it may not count as valid; child listeners
    // have no such exception.
    if (m_database != nullptr && (is_valid() || m_path == connected_path))
        m_database->add_value_listener(m_path, std::move(listener));
    else
        post_cancelled(std::move(listener));
}

void Reference::add_child_listener(std::shared_ptr<ChildListener> listener) const
{
    if (!listener)
        return;
    if (is_valid())
        m_database->add_child_listener(m_path, std::move(listener));
    else
        post_cancelled(std::move(listener));
}

void Reference::remove_value_listener(const std::shared_ptr<ValueListener>& listener) const
{
    // The backend takes a null listener to mean all listeners at the path, so an empty pointer
    // must stop here or it would remove the others as well.
    if (m_database != nullptr && listener)
        m_database->remove_value_listeners(m_path, listener.get());
}

void Reference::remove_child_listener(const std::shared_ptr<ChildListener>& listener) const
{
    if (m_database != nullptr && listener)
        m_database->remove_child_listeners(m_path, listener.get());
}

void Reference::remove_all_value_listeners() const
{
    if (m_database != nullptr)
        m_database->remove_value_listeners(m_path, nullptr);
}

void Reference::remove_all_child_listeners() const
{
    if (m_database != nullptr)
        m_database->remove_child_listeners(m_path, nullptr);
}

Reference Database::get_reference(std::string_view path)
{
    std::vector<std::string> segments;
    // The segments are used only for the check; the reference keeps the path text and a plain
    // pointer to this database, so the database must outlive it.
    const bool valid = split_path(path, segments);
    return Reference(this, std::string(path), valid);
}

std::string make_push_key()
{
    // 8 characters of milliseconds since the epoch, then 12 random ones; within one
    // millisecond (or when the clock steps back) the random part counts up, so keys made in
    // this process sort in the order they were made.
    static constexpr char alphabet[] = "-0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ_abcdefghijklmnopqrstuvwxyz";
    // The lock and the state below are shared by the whole process, which is what keeps keys in
    // order across threads and databases.
    static std::mutex mutex;
    static std::mt19937_64 random{std::random_device{}()};
    static std::int64_t last_ms = 0;
    static int tail[12] = {};

    std::lock_guard<std::mutex> lock(mutex);
    const std::int64_t now = std::chrono::duration_cast<std::chrono::milliseconds>(
                                 std::chrono::system_clock::now().time_since_epoch())
                                 .count();
    // Only a later clock reading draws new random digits. Otherwise last_ms stays and the tail is
    // raised by one, so the new key still sorts after the one before.
    if (now > last_ms) {
        last_ms = now;
        for (int& digit : tail)
            digit = static_cast<int>(random() % 64);
    } else {
        // Adds one to the tail as a base-64 number whose last digit is the lowest: an ending of 5,
        // 63, 63 becomes 6, 0, 0. The index falls below 0 only when all the digits were 63.
        int i = 11;
        while (i >= 0 && tail[i] == 63)
            tail[i--] = 0;
        if (i >= 0)
            ++tail[i];
        else
            ++last_ms; // all 12 digits ran over: borrow the next millisecond
    }
    std::string key(20, '-');
    std::int64_t ms = last_ms;
    // Filled from the right so that the highest digit comes first. As the alphabet is in ASCII
    // order, comparing keys as text then compares their times. For example, 130 is 2 * 64 + 2, and
    // digit 2 is '1', so the time part is "------11".
    for (int i = 7; i >= 0; --i) {
        key[static_cast<std::size_t>(i)] = alphabet[ms % 64];
        ms /= 64;
    }
    for (int i = 0; i < 12; ++i)
        key[static_cast<std::size_t>(8 + i)] = alphabet[tail[i]];
    return key;
}

} // namespace vx::db
