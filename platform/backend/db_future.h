#pragma once
// Results of database operations. A future is pending until its operation completes, then
// complete with an error code (none on success) and, for reads and transactions, a snapshot.
// Completion is delivered on the main thread at the start of a frame (vx::post_to_main_thread),
// so the game polls or gets its callback there and needs no lock. A released future gets
// nothing more; a default-made or released future is invalid.
#include "platform/backend/db_snapshot.h"
#include "platform/engine/main_thread.h"

#include <functional>
#include <memory>
#include <mutex>
#include <type_traits>
#include <utility>
#include <variant>

namespace vx::db {

enum class Error : int {
    none = 0,
    disconnected = 1, // the client is not connected (or a test made the operation fail)
    timeout = 2,      // no answer within the client's time-out
    aborted = 3,      // a transaction's handler aborted (or it never settled)
    refused = 4,      // the path or the value breaks the key and size rules
    cancelled = 5,    // the client went away before the operation could run
    not_stored = 6,   // the store could not keep the write (a full disk)
};

enum class FutureStatus { pending, complete, invalid };

template <typename T>
class Future;

namespace detail {

template <typename T>
using Result = std::conditional_t<std::is_void_v<T>, std::monostate, T>;

template <typename T>
struct FutureState {
    std::mutex mutex;
    FutureStatus status = FutureStatus::pending;
    Error error = Error::none;
    Result<T> result{};
    std::function<void(const Future<T>&)> on_complete;
    bool released = false;
};

} // namespace detail

template <typename T>
class Future {
public:
    Future() = default;
    explicit Future(std::shared_ptr<detail::FutureState<T>> state) : m_state(std::move(state)) {}

    FutureStatus status() const
    {
        if (!m_state)
            return FutureStatus::invalid;
        std::lock_guard<std::mutex> lock(m_state->mutex);
        return m_state->released ? FutureStatus::invalid : m_state->status;
    }
    Error error() const
    {
        if (!m_state)
            return Error::none;
        std::lock_guard<std::mutex> lock(m_state->mutex);
        return m_state->error;
    }
    // The snapshot of a completed read or transaction (an invalid snapshot before that).
    template <typename U = T>
        requires(!std::is_void_v<U>)
    U result() const
    {
        if (!m_state)
            return U{};
        std::lock_guard<std::mutex> lock(m_state->mutex);
        return m_state->result;
    }
    // Runs on the main thread when the operation completes (at once on the next frame start
    // when it already has).
    void on_complete(std::function<void(const Future<T>&)> callback)
    {
        if (!m_state)
            return;
        bool run_now = false;
        {
            std::lock_guard<std::mutex> lock(m_state->mutex);
            if (m_state->released)
                return;
            run_now = m_state->status == FutureStatus::complete;
            if (!run_now)
                m_state->on_complete = std::move(callback);
        }
        if (run_now)
            vx::post_to_main_thread([state = m_state, callback = std::move(callback)] {
                bool released = false;
                {
                    std::lock_guard<std::mutex> lock(state->mutex);
                    released = state->released;
                }
                if (!released)
                    callback(Future<T>(state));
            });
    }
    // Gives the future up: it becomes invalid and its completion reaches nobody.
    void release()
    {
        if (!m_state)
            return;
        {
            std::lock_guard<std::mutex> lock(m_state->mutex);
            m_state->released = true;
            m_state->on_complete = nullptr;
        }
        m_state.reset();
    }

private:
    std::shared_ptr<detail::FutureState<T>> m_state;
};

// The backend's side of a future: made with the operation, completed once from any thread.
template <typename T>
class Promise {
public:
    Promise() : m_state(std::make_shared<detail::FutureState<T>>()) {}

    Future<T> future() const { return Future<T>(m_state); }

    // Posts the completion to the main thread; later calls are ignored.
    void complete(Error error, detail::Result<T> result = {}) const
    {
        vx::post_to_main_thread([state = m_state, error, result = std::move(result)]() mutable {
            std::function<void(const Future<T>&)> callback;
            {
                std::lock_guard<std::mutex> lock(state->mutex);
                if (state->released || state->status == FutureStatus::complete)
                    return;
                state->status = FutureStatus::complete;
                state->error = error;
                state->result = std::move(result);
                callback = std::move(state->on_complete);
            }
            if (callback)
                callback(Future<T>(state));
        });
    }

private:
    std::shared_ptr<detail::FutureState<T>> m_state;
};

} // namespace vx::db
