/*
 * Connects hiredis's asynchronous interface to a poll loop. The hooks hiredis calls set two flags,
 * these become the poll events to wait for, and readiness handed back makes hiredis read, write
 * and run callbacks. A non-null context marks the connection as open, and since callbacks may
 * clear it, it is tested again between steps. hiredis holds raw pointers to the object, which must
 * therefore stay at its address while connected.
 */
#include "platform/backend/redis/redis_connection.h"

#include <hiredis/async.h>
#include <hiredis/hiredis.h>

#include <poll.h>

namespace vx::db::redis {
namespace {

AsyncConnection* owner(const redisAsyncContext* context)
{
    return static_cast<AsyncConnection*>(context->data);
}

// False when hiredis refused the command (a context going away): the callback never runs.
bool send_argv(redisAsyncContext* context, redisCallbackFn* callback, void* data, const std::vector<std::string>& args)
{
    // Both arrays only borrow from `args`; hiredis copies the formatted command into its output
    // buffer before returning. Explicit lengths let arguments contain zero bytes.
    std::vector<const char*> argv;
    std::vector<size_t> lengths;
    argv.reserve(args.size());
    lengths.reserve(args.size());
    for (const auto& arg : args) {
        argv.push_back(arg.data());
        lengths.push_back(arg.size());
    }
    return redisAsyncCommandArgv(context, callback, data, static_cast<int>(args.size()), argv.data(), lengths.data()) ==
           REDIS_OK;
}

} // namespace

AsyncConnection::~AsyncConnection()
{
    close();
}

bool AsyncConnection::open(const std::string& host, int port, std::function<void()> on_lost)
{
    // Reopening drops an earlier connection without running its loss handler.
    close();
    redisAsyncContext* context = redisAsyncConnect(host.c_str(), port);
    if (context == nullptr)
        return false;
    // hiredis reports an immediate failure in a context that still has to be freed.
    if (context->err != 0) {
        redisAsyncFree(context);
        return false;
    }
    m_context = context;
    m_on_lost = std::move(on_lost);
    context->data = this;
    // The event hooks only record what the poll loop should wait for.
    context->ev.data = this;
    context->ev.addRead = [](void* data) { static_cast<AsyncConnection*>(data)->m_reading = true; };
    context->ev.delRead = [](void* data) { static_cast<AsyncConnection*>(data)->m_reading = false; };
    context->ev.addWrite = [](void* data) { static_cast<AsyncConnection*>(data)->m_writing = true; };
    context->ev.delWrite = [](void* data) { static_cast<AsyncConnection*>(data)->m_writing = false; };
    context->ev.cleanup = [](void* data) {
        auto* self = static_cast<AsyncConnection*>(data);
        self->m_reading = false;
        self->m_writing = false;
    };
    redisAsyncSetConnectCallback(context, &AsyncConnection::on_connect);
    redisAsyncSetDisconnectCallback(context, &AsyncConnection::on_disconnect);
    // The connection completes at the first writable event.
    m_writing = true;
    return true;
}

void AsyncConnection::close()
{
    redisAsyncContext* context = m_context;
    if (context == nullptr)
        return;
    // The member is cleared before the free because hiredis may run pending callbacks during it.
    // They then see a closed connection: lost() ignores the context, and a new command gets null
    // at once.
    m_context = nullptr;
    m_on_lost = nullptr;
    redisAsyncFree(context);
    m_reading = false;
    m_writing = false;
}

int AsyncConnection::fd() const
{
    return m_context != nullptr ? m_context->c.fd : -1;
}

short AsyncConnection::wanted_events() const
{
    if (m_context == nullptr)
        return 0;
    return static_cast<short>((m_reading ? POLLIN : 0) | (m_writing ? POLLOUT : 0));
}

void AsyncConnection::handle(short ready_events)
{
    // Hang-ups and errors go to the read side, where hiredis discovers the failure and tears the
    // connection down. That may clear m_context, hence the second test before writing.
    if (m_context != nullptr && (ready_events & (POLLIN | POLLHUP | POLLERR)) != 0)
        redisAsyncHandleRead(m_context);
    if (m_context != nullptr && (ready_events & POLLOUT) != 0)
        redisAsyncHandleWrite(m_context);
}

void AsyncConnection::flush()
{
    if (m_context != nullptr && m_writing)
        redisAsyncHandleWrite(m_context);
}

// The handler may run before this returns, with null, when there is no connection or hiredis
// refuses the command.
void AsyncConnection::command(const std::vector<std::string>& args, ReplyHandler on_reply)
{
    if (m_context == nullptr) {
        if (on_reply)
            on_reply(nullptr);
        return;
    }
    // The C callback carries one raw pointer, so the handler moves to the heap. on_reply deletes
    // it after its run; after a refusal that callback never comes, and the handler is freed here.
    auto* handler = new ReplyHandler(std::move(on_reply));
    if (!send_argv(m_context, &AsyncConnection::on_reply, handler, args)) {
        std::unique_ptr<ReplyHandler> owned(handler);
        if (*owned)
            (*owned)(nullptr);
    }
}

void AsyncConnection::subscribe_command(const std::vector<std::string>& args)
{
    // The object itself is the callback data, because this callback runs for many messages and a
    // handler freed after one reply would not last.
    if (m_context != nullptr)
        send_argv(m_context, &AsyncConnection::on_message, this, args);
}

void AsyncConnection::on_reply(redisAsyncContext* /*context*/, void* reply, void* data)
{
    std::unique_ptr<ReplyHandler> handler(static_cast<ReplyHandler*>(data));
    if (*handler)
        (*handler)(static_cast<redisReply*>(reply));
}

void AsyncConnection::on_message(redisAsyncContext* context, void* reply, void* /*data*/)
{
    AsyncConnection* self = owner(context);
    // A null reply during teardown is no message, and a context already let go must not deliver
    // any more.
    if (reply != nullptr && self != nullptr && self->m_context == context && self->m_on_message)
        self->m_on_message(static_cast<redisReply*>(reply));
}

void AsyncConnection::on_connect(const redisAsyncContext* context, int status)
{
    // A connection that never came up is reported here only, as hiredis runs the disconnect
    // callback just for established ones.
    if (status != REDIS_OK)
        owner(context)->lost(context);
}

void AsyncConnection::on_disconnect(const redisAsyncContext* context, int /*status*/)
{
    owner(context)->lost(context);
}

void AsyncConnection::lost(const redisAsyncContext* context)
{
    // hiredis frees the context itself after this callback; close() has already let go of
    // a context it frees.
    if (m_context != context)
        return;
    m_context = nullptr;
    m_reading = false;
    m_writing = false;
    // The handler moves to a local after the state is reset, so it can call open() again without
    // overwriting the function that is running.
    auto on_lost = std::move(m_on_lost);
    m_on_lost = nullptr;
    if (on_lost)
        on_lost();
}

} // namespace vx::db::redis
