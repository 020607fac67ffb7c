/*
 * Runs an httplib server on a loopback port chosen by the system, on a background thread, and
 * counts handled requests through the server's logger. Handlers must be registered before start().
 * Destruction stops the server and then joins the thread.
 */
#include "loopback_server.h"

#include <atomic>
#include <chrono>
#include <httplib.h>
#include <thread>

struct LoopbackThread {
    std::thread thread;
    std::atomic<int> requests { 0 };
};

LoopbackServer::LoopbackServer()
    : m_server(std::make_unique<httplib::Server>())
    , m_thread(std::make_unique<LoopbackThread>())
{
    // The logger runs after each request the server handles, so it serves as the counter that
    // requestCount reads.
    m_server->set_logger(
        [this](const httplib::Request &, const httplib::Response &) { ++m_thread->requests; });
}

LoopbackServer::~LoopbackServer()
{
    // stop() must come first: listen_after_bind returns only once the server stops, so joining
    // before it would block forever.
    m_server->stop();
    if (m_thread->thread.joinable())
        m_thread->thread.join();
}

void LoopbackServer::get(const std::string &pattern, Handler handler)
{
    m_server->Get(pattern, handler);
}

void LoopbackServer::any(Handler handler)
{
    // The match-all pattern is registered for both GET and POST, so a client sending either method
    // reaches the one handler.
    m_server->Get(".*", handler);
    m_server->Post(".*", handler);
}

void LoopbackServer::start()
{
    m_port = m_server->bind_to_any_port("127.0.0.1");
    m_thread->thread = std::thread([this] { m_server->listen_after_bind(); });
    // stop() only reaches a server that runs: wait for it to.
    while (!m_server->is_running())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

int LoopbackServer::requestCount() const
{
    return m_thread->requests.load();
}
