#pragma once

#include <functional>
#include <memory>
#include <string>

namespace httplib {
class Server;
struct Request;
struct Response;
} // namespace httplib

// An HTTP server on 127.0.0.1 at a free port, answering from its handlers
// on a thread of its own until the object goes away.
class LoopbackServer {
public:
    using Handler = std::function<void(const httplib::Request &, httplib::Response &)>;

    LoopbackServer();
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer &) = delete;
    LoopbackServer &operator=(const LoopbackServer &) = delete;

    // Answers GET and HEAD for every path matching the pattern (a regex).
    void get(const std::string &pattern, Handler handler);
    // Answers every request, whatever its target (a proxy sees whole URLs).
    void any(Handler handler);
    // Starts listening; call after the handlers are in place.
    void start();

    int port() const { return m_port; }
    std::string host() const { return "127.0.0.1:" + std::to_string(m_port); }
    std::string url(const std::string &path) const { return "http://" + host() + path; }
    // How many requests arrived.
    int requestCount() const;

private:
    std::unique_ptr<httplib::Server> m_server;
    std::unique_ptr<struct LoopbackThread> m_thread;
    int m_port = 0;
};
