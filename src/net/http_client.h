#pragma once

#include "net/proxy_account.h"

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

class Prompter;

// Result of CHttpClient::SendRequest.
enum class RequestResult { Received = 0, Redirected = 1, AuthRequired = 2, Failed = 3 };
enum class HttpVerb { Post = 0, Get = 1, Head = 2 };

// Asks the user for a proxy account after a 407 answer (the account dialog,
// not in menu mode). The save flag comes in as offered and goes out as the
// user left it. False when the user cancelled. Called on the thread that
// runs the request; an implementation for a worker thread hands the dialog
// to the user-interface thread and waits.
class ProxyAccountAsker {
public:
    virtual ~ProxyAccountAsker() = default;
    virtual bool askProxyAccount(ProxyAccount &account, bool &save) = 0;
};

// One HTTP request sequence over libcurl: Connect names the server, each
// SendRequest sends one request to it and reads the answer. Every step is
// written as a line for the user through the log callback. Redirects are
// reported, never followed; a 401 is reported; a 407 asks for a proxy
// account and sends the request again. The proxy itself comes from the
// environment (http_proxy, https_proxy, no_proxy). A set abort flag ends a
// request in flight within about 50 ms. Nothing here throws.
class CHttpClient {
public:
    using LogCallback = std::function<void(std::string_view line)>;

    // Answers larger than this fail rather than fill the memory.
    static constexpr size_t kMaxResponseBytes = 4 * 1024 * 1024;
    static constexpr const char *kAgent = "Velmora";
    static constexpr const char *kFormHeaders
        = "Accept: image/gif, image/x-xbitmap, image/jpeg, image/pjpeg, */*\nAccept-Language: ja\n"
          "Content-Type: application/x-www-form-urlencoded; charset=Shift-JIS\nConnection: Keep-Alive";
    static constexpr const char *kPlainHeaders = "Accept: */*\nAccept-Language: ja\nConnection: Keep-Alive";

    CHttpClient();
    ~CHttpClient();
    CHttpClient(const CHttpClient &) = delete;
    CHttpClient &operator=(const CHttpClient &) = delete;

    void SetLogCallback(LogCallback callback) { m_log = std::move(callback); }
    // The shared stop flag; nullptr for none.
    void SetAbortFlag(const std::atomic<bool> *flag) { m_abortFlag = flag; }
    // Where the 407 failure box and the account dialog go; the process-wide
    // prompter and no dialog (a 407 fails) until set.
    void setPrompter(Prompter *prompter) { m_prompter = prompter; }
    void setProxyAccountAsker(ProxyAccountAsker *asker) { m_asker = asker; }

    // Takes the server from the address ("http://host:port/path",
    // "https://...", or "host/path"); true when it can be used.
    bool Connect(const std::string &url);
    // Sends one request for the path below the server ("ad/?ver=381").
    // response receives the body (lines each followed by "\r\n", converted
    // from Shift-JIS), the Location of a 302 or the challenge of a 401;
    // message the text of a 302, 401 or refused 407.
    RequestResult SendRequest(HttpVerb verb, const std::string &objectPath, const std::string &formData,
        std::string &response, std::string &message);
    // A HEAD request to the address, for a proxy to see the account before a
    // page is shown; the answer is not examined.
    RequestResult SendHeadRequest(const std::string &url);
    // The account the next request offers to the proxy.
    void SetProxyAccount(const std::string &user, const std::string &password);

    // Status of the last answer; 0 until one arrived.
    int statusCode() const { return m_statusCode; }
    // The server as Connect took it ("host" or "host:port").
    const std::string &server() const { return m_server; }

    // The path part of an address: without the scheme and everything up to
    // and including the first "/"; empty when there is no "/".
    static std::string objectPathOf(const std::string &url);

private:
    struct Transfer;
    enum class Outcome { Done, Aborted, Error };

    Outcome perform(HttpVerb verb, const std::string &path, const std::string &body, const char *headers,
        Transfer &transfer);
    void setOptions(HttpVerb verb, const std::string &url, const std::string &body, Transfer &transfer);
    int runTransfer(Transfer &transfer); // a CURLcode
    bool abortRequested() const;
    void log(std::string_view line) const;
    void logError(std::string_view text) const;
    void noteAbort();
    RequestResult readAnswer(const Transfer &transfer, std::string &response, std::string &message);

    struct Curl;
    std::unique_ptr<Curl> m_curl;
    bool m_connected = false;
    std::string m_scheme;
    std::string m_server;
    std::string m_proxyUser;
    std::string m_proxyPassword;
    LogCallback m_log;
    const std::atomic<bool> *m_abortFlag = nullptr;
    Prompter *m_prompter = nullptr;
    ProxyAccountAsker *m_asker = nullptr;
    int m_statusCode = 0;
};
