#pragma once
// One hiredis asynchronous connection driven by the caller's poll loop: the loop asks for the
// socket and the events it waits for, and hands the ready events back. Callbacks run inside
// handle(); a reply callback gets null when the connection goes away first.
#include <functional>
#include <memory>
#include <string>
#include <vector>

struct redisAsyncContext;
struct redisReply;

namespace vx::db::redis {

class AsyncConnection {
public:
    using ReplyHandler = std::function<void(redisReply*)>;

    AsyncConnection() = default;
    ~AsyncConnection();
    AsyncConnection(const AsyncConnection&) = delete;
    AsyncConnection& operator=(const AsyncConnection&) = delete;

    // Starts connecting; false when the address is unusable. `on_lost` runs once when an open
    // connection fails or the server closes it (never for close()).
    bool open(const std::string& host, int port, std::function<void()> on_lost);
    void close();
    bool is_open() const { return m_context != nullptr; }

    int fd() const;
    short wanted_events() const;
    void handle(short ready_events);
    // Writes what waits to be sent now, as far as the socket takes it (never from a callback).
    void flush();

    void command(const std::vector<std::string>& args, ReplyHandler on_reply);
    // Replies of subscriptions and every message they bring go to one handler.
    void set_message_handler(ReplyHandler handler) { m_on_message = std::move(handler); }
    void subscribe_command(const std::vector<std::string>& args);

private:
    static void on_disconnect(const redisAsyncContext* context, int status);
    static void on_connect(const redisAsyncContext* context, int status);
    static void on_reply(redisAsyncContext* context, void* reply, void* data);
    static void on_message(redisAsyncContext* context, void* reply, void* data);
    void lost(const redisAsyncContext* context);

    redisAsyncContext* m_context = nullptr;
    bool m_reading = false;
    bool m_writing = false;
    std::function<void()> m_on_lost;
    ReplyHandler m_on_message;
};

} // namespace vx::db::redis
