/*
 * Runs HTTP requests on one libcurl easy handle driven through a multi handle. Connect checks and
 * stores the scheme and server and makes fresh handles. Each request goes perform, setOptions,
 * runTransfer, while a Transfer collects the body, a few headers and the error text through
 * libcurl callbacks. SendRequest sends again after each 407 with an account from the asker, and
 * readAnswer turns the status into a RequestResult. The abort flag is looked at both by the
 * progress callback and by the transfer loop.
 */
#include "net/http_client.h"

#include "net/log_file_link.h"
#include "platform/prompter.h"
#include "platform/text_codec.h"
#include "res/format.h"
#include "res/net_texts.h"

#include <algorithm>
#include <cctype>
#include <curl/curl.h>
#include <mutex>

namespace {

// Error texts and refused addresses are cut to this many bytes before reaching the log.
constexpr size_t kMaxErrorText = 1024;
constexpr int kPollMs = 50;
constexpr long kConnectTimeoutSeconds = 30;
// A server that sends nothing for this long has gone away.
constexpr long kStallSeconds = 60;
constexpr size_t kMaxHeaderValue = 8192;

void initialiseCurlOnce()
{
    static std::once_flag once;
    // curl_global_init must run once before handles are made; call_once keeps that true when
    // clients are built on several threads.
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

bool startsWithNoCase(std::string_view text, std::string_view prefix)
{
    // Only text is folded to lower case, so prefix must already be lower case: "HTTP/1.1" matches
    // "http/".
    if (text.size() < prefix.size())
        return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i])
            return false;
    return true;
}

// Scheme and the rest of an address.
std::pair<std::string, std::string> splitScheme(const std::string &url)
{
    if (startsWithNoCase(url, "http://"))
        return { "http", url.substr(7) };
    if (startsWithNoCase(url, "https://"))
        return { "https", url.substr(8) };
    // An address without a scheme is taken as http: "host/path" gives {"http", "host/path"}.
    return { "http", url };
}

// A host name, IPv4 or bracketed IPv6 address, with an optional port.
bool usableServer(std::string_view server)
{
    if (server.empty() || server.size() > 255)
        return false;
    // Only letters, digits and . - _ : [ ] pass, so user info, blanks or query text cannot reach
    // the URL through the server part.
    return std::all_of(server.begin(), server.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.'
            || c == '-' || c == '_' || c == ':' || c == '[' || c == ']';
    });
}

// Printable ASCII only: nothing that could end a request line or add a header.
bool usablePath(std::string_view path)
{
    // Whether char is signed or not, every byte of a non-ASCII character fails one of the two
    // bounds, as do space and control characters.
    return std::all_of(path.begin(), path.end(), [](char c) { return c > 0x20 && c < 0x7f; });
}

std::string cut(std::string_view text, size_t limit)
{
    if (text.size() <= limit)
        return std::string(text);
    size_t end = limit;
    // Backs up over continuation bytes: with limit 5 and a three-byte character at bytes 4 to 6,
    // text[5] is a continuation, so end becomes 4 and 4 bytes are kept.
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xc0) == 0x80)
        --end; // never split a UTF-8 character
    return std::string(text.substr(0, end));
}

std::string trimmedValue(std::string_view value)
{
    const size_t first = value.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return {};
    // Only the trailing trim drops the CR LF that ends each header line.
    const size_t last = value.find_last_not_of(" \t\r\n");
    return std::string(value.substr(first, last - first + 1));
}

// The body as lines each followed by "\r\n", whatever ended them.
std::string bodyLines(std::string_view body)
{
    std::string out;
    out.reserve(body.size() + body.size() / 16);
    size_t start = 0;
    // "a\nb" and "a\nb\n" both become "a\r\nb\r\n": a final newline adds no empty line.
    while (start < body.size()) {
        size_t end = body.find('\n', start);
        const size_t next = end == std::string_view::npos ? body.size() : end + 1;
        if (end == std::string_view::npos)
            end = body.size();
        std::string_view line = body.substr(start, end - start);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        out.append(line);
        out.append("\r\n");
        start = next;
    }
    return out;
}

} // namespace

// Destroying it frees both handles; Connect replaces the whole object, so each connection starts
// from new handles.
struct CHttpClient::Curl {
    CURL *easy = nullptr;
    CURLM *multi = nullptr;
    ~Curl()
    {
        if (easy)
            curl_easy_cleanup(easy);
        if (multi)
            curl_multi_cleanup(multi);
    }
};

// What one exchange with the server brought back.
struct CHttpClient::Transfer {
    // onProgress reads the abort flag through this, so it must be set before perform.
    const CHttpClient *client = nullptr;
    std::string body;
    std::string location;
    std::string authenticate;
    std::string contentType;
    bool tooLarge = false;
    bool aborted = false;
    // libcurl writes its error text here; perform detaches the buffer because the Transfer ends
    // with the request.
    char error[CURL_ERROR_SIZE] = {};

    static size_t onBody(char *data, size_t size, size_t count, void *self)
    {
        auto *t = static_cast<Transfer *>(self);
        const size_t bytes = size * count;
        // Returning 0 makes libcurl fail with a write error; tooLarge lets perform log the size
        // message instead.
        if (t->body.size() + bytes > kMaxResponseBytes) {
            t->tooLarge = true;
            return 0;
        }
        t->body.append(data, bytes);
        return bytes;
    }

    static size_t onHeader(char *data, size_t size, size_t count, void *self)
    {
        auto *t = static_cast<Transfer *>(self);
        const std::string_view line(data, size * count);
        // Each status line clears the kept headers, so only those of the final answer survive.
        if (startsWithNoCase(line, "http/")) { // a new answer (after a 100 or a proxy's 407)
            t->location.clear();
            t->authenticate.clear();
            t->contentType.clear();
            return line.size();
        }
        const size_t colon = line.find(':');
        // Lines without a colon, such as the blank line ending the headers, are skipped.
        if (colon == std::string_view::npos)
            return line.size();
        const std::string value = cut(trimmedValue(line.substr(colon + 1)), kMaxHeaderValue);
        const std::string_view name = line.substr(0, colon);
        auto is = [&](std::string_view wanted) {
            // Equal length plus prefix match gives a case-insensitive whole-name comparison; a
            // repeated header keeps its last value.
            return name.size() == wanted.size() && startsWithNoCase(name, wanted);
        };
        if (is("location"))
            t->location = value;
        else if (is("www-authenticate"))
            t->authenticate = value;
        else if (is("content-type"))
            t->contentType = value;
        return line.size();
    }

    static int onProgress(void *self, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
    {
        auto *t = static_cast<Transfer *>(self);
        // A non-zero return stops the transfer with CURLE_ABORTED_BY_CALLBACK.
        if (t->client->abortRequested()) {
            t->aborted = true;
            return 1;
        }
        return 0;
    }
};

CHttpClient::CHttpClient()
    : m_curl(std::make_unique<Curl>())
{
    initialiseCurlOnce();
}

CHttpClient::~CHttpClient() = default;

bool CHttpClient::abortRequested() const
{
    return m_abortFlag && m_abortFlag->load();
}

void CHttpClient::log(std::string_view line) const
{
    if (m_log && !line.empty())
        m_log(line);
}

void CHttpClient::logError(std::string_view text) const
{
    log(cut(text, kMaxErrorText));
}

void CHttpClient::noteAbort()
{
    logfilelink::write("Session terminated from Callback func.");
    log(res::net::aborting);
}

std::string CHttpClient::objectPathOf(const std::string &url)
{
    const std::string rest = splitScheme(url).second;
    const size_t slash = rest.find('/');
    return slash == std::string::npos ? std::string() : rest.substr(slash + 1);
}

bool CHttpClient::Connect(const std::string &url)
{
    auto [scheme, server] = splitScheme(url);
    // The path is dropped here; requests supply it later.
    const size_t slash = server.find('/');
    if (slash != std::string::npos)
        server.resize(slash);
    m_scheme = scheme;
    m_server = server;
    // Cleared and given empty handles before any check, so a failed Connect leaves SendRequest
    // refusing with Failed.
    m_connected = false;
    m_curl = std::make_unique<Curl>();
    log(m_server + std::string(res::net::connecting));
    if (!usableServer(m_server)) {
        log(std::string(res::net::badAddress) + cut(url, kMaxErrorText));
        return false;
    }
    m_curl->easy = curl_easy_init();
    m_curl->multi = curl_multi_init();
    if (!m_curl->easy || !m_curl->multi) {
        logError(curl_easy_strerror(CURLE_OUT_OF_MEMORY));
        return false;
    }
    m_connected = true;
    return true;
}

void CHttpClient::SetProxyAccount(const std::string &user, const std::string &password)
{
    m_proxyUser = user;
    m_proxyPassword = password;
}

void CHttpClient::setOptions(
    HttpVerb verb, const std::string &url, const std::string &body, Transfer &transfer)
{
    CURL *easy = m_curl->easy;
    // Reset clears every option of the previous request, including the proxy account and body, so
    // each request sets all it needs.
    curl_easy_reset(easy);
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_USERAGENT, kAgent);
    // Redirects are not followed; readAnswer reports a 302's Location instead.
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
    // Keeps libcurl from using signals for timeouts while requests run on other threads.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT, kConnectTimeoutSeconds);
    // Less than 1 byte a second for kStallSeconds ends the transfer.
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, kStallSeconds);
    curl_easy_setopt(easy, CURLOPT_BUFFERSIZE, 16384L);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer.error);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Transfer::onBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &Transfer::onHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, &transfer);
    // Progress must be on for the xferinfo callback to run at all.
    curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, &Transfer::onProgress);
    curl_easy_setopt(easy, CURLOPT_XFERINFODATA, &transfer);
    if (!m_proxyUser.empty()) {
        curl_easy_setopt(easy, CURLOPT_PROXYUSERNAME, m_proxyUser.c_str());
        curl_easy_setopt(easy, CURLOPT_PROXYPASSWORD, m_proxyPassword.c_str());
    }
    // A GET with a body goes out with that body and the method name forced back to GET; a POST
    // with no body sends size 0.
    if (verb == HttpVerb::Head) {
        curl_easy_setopt(easy, CURLOPT_NOBODY, 1L);
    } else if (verb == HttpVerb::Post || !body.empty()) {
        if (verb == HttpVerb::Get)
            curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, "GET");
        // The explicit size lets the Shift-JIS body hold any byte. POSTFIELDS is not copied, so
        // body must stay alive until runTransfer returns.
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, body.c_str());
    }
}

// Drives the transfer through the multi interface, which lets the stop flag
// be looked at every 50 ms while the server keeps us waiting.
int CHttpClient::runTransfer(Transfer &transfer)
{
    CURLM *multi = m_curl->multi;
    // Added for this transfer only and removed at the end, so the easy handle can be reset and
    // reused.
    curl_multi_add_handle(multi, m_curl->easy);
    CURLcode code = CURLE_OK;
    for (;;) {
        int running = 0;
        if (curl_multi_perform(multi, &running) != CURLM_OK) {
            // A multi-level failure has no CURLcode of its own and is reported as
            // CURLE_FAILED_INIT.
            code = CURLE_FAILED_INIT;
            break;
        }
        int queued = 0;
        bool finished = false;
        while (CURLMsg *msg = curl_multi_info_read(multi, &queued))
            if (msg->msg == CURLMSG_DONE) {
                code = msg->data.result;
                finished = true;
            }
        if (finished)
            break;
        // Breaking out here leaves code at CURLE_OK, so transfer.aborted is what tells perform
        // about the stop.
        if (abortRequested()) {
            transfer.aborted = true;
            break;
        }
        // Waits at most kPollMs for socket activity, which bounds how late a stop is seen.
        curl_multi_poll(multi, nullptr, 0, kPollMs, nullptr);
    }
    curl_multi_remove_handle(multi, m_curl->easy);
    return code;
}

CHttpClient::Outcome CHttpClient::perform(
    HttpVerb verb, const std::string &path, const std::string &body, const char *headers, Transfer &transfer)
{
    CURL *easy = m_curl->easy;
    setOptions(verb, m_scheme + "://" + m_server + "/" + path, body, transfer);

    // Each header line on its own; no cache on the way, no "Expect".
    curl_slist *list = nullptr;
    std::string_view rest(headers);
    while (!rest.empty()) {
        // find gives npos when no '\n' remains; min turns it into the rest's length, so the last
        // line needs no newline.
        const size_t end = std::min(rest.find('\n'), rest.size());
        list = curl_slist_append(list, std::string(rest.substr(0, end)).c_str());
        rest.remove_prefix(std::min(end + 1, rest.size()));
    }
    list = curl_slist_append(list, "Cache-Control: no-cache");
    list = curl_slist_append(list, "Pragma: no-cache");
    // A header name with no value removes libcurl's default "Expect: 100-continue" on bodies.
    list = curl_slist_append(list, "Expect:");
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, list);
    const auto code = static_cast<CURLcode>(runTransfer(transfer));
    curl_slist_free_all(list);

    long status = 0;
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
    // Status 0 means no answer came through. A proxy that refused the tunnel shows only in the
    // connect code, which is taken as 407 so the account prompt still runs.
    if (status == 0) {
        long connectStatus = 0; // a proxy that refused the tunnel
        curl_easy_getinfo(easy, CURLINFO_HTTP_CONNECTCODE, &connectStatus);
        if (connectStatus == 407)
            status = 407;
    }
    m_statusCode = static_cast<int>(status);
    // Detaches pointers into the Transfer and the freed list before they go out of scope.
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, nullptr);
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, nullptr);
    if (transfer.aborted || code == CURLE_ABORTED_BY_CALLBACK)
        return Outcome::Aborted;
    // A 407 counts as done even when libcurl reports an error, so SendRequest can ask for an
    // account.
    if (code == CURLE_OK || status == 407)
        return Outcome::Done;
    if (transfer.tooLarge)
        logError(res::net::responseTooLarge);
    else
        logError(transfer.error[0] ? transfer.error : curl_easy_strerror(code));
    return Outcome::Error;
}

RequestResult CHttpClient::SendRequest(HttpVerb verb, const std::string &objectPath,
    const std::string &formData, std::string &response, std::string &message)
{
    // A failure before any answer then reads as status 0.
    m_statusCode = 0;
    bool save = true;
    int proxyRetries = 0;
    if (!m_connected)
        return RequestResult::Failed;
    if (!usablePath(objectPath)) {
        log(std::string(res::net::badAddress) + cut(objectPath, kMaxErrorText));
        return RequestResult::Failed;
    }
    // An account from proxyaccount::programAccount that has a user replaces any account set
    // earlier.
    const ProxyAccount account = proxyaccount::programAccount();
    if (!account.user.empty())
        SetProxyAccount(account.user, account.password);
    // Form data goes out in Shift-JIS, the charset kFormHeaders names.
    const std::string body = textcodec::utf8ToCp932(formData);

    for (;;) {
        // A fresh Transfer per round, so the headers and body of a refused round do not carry
        // over.
        Transfer transfer;
        transfer.client = this;
        const Outcome outcome = perform(verb, objectPath, body, kFormHeaders, transfer);
        if (outcome == Outcome::Aborted) {
            noteAbort();
            return RequestResult::Failed;
        }
        if (outcome == Outcome::Error)
            return RequestResult::Failed;
        log(res::net::requestSent);
        log(res::format(res::net::statusReceived, m_statusCode));
        // Any other status ends the loop; a 500 comes back as Received with its body.
        if (m_statusCode != 407)
            return readAnswer(transfer, response, message);

        Prompter &prompter = m_prompter ? *m_prompter : Prompter::current();
        // The failure box shows only from the second 407 on, after an account the user entered was
        // refused.
        if (proxyRetries > 0)
            prompter.show(res::net::proxyAuthFailed, PromptIcon::Exclamation, PromptButtons::Ok);
        ProxyAccount entered { m_proxyUser, m_proxyPassword };
        // Rounds go on until the proxy accepts, the user cancels, the flag is set or no asker
        // exists.
        if (abortRequested() || !m_asker || !m_asker->askProxyAccount(entered, save)) {
            message = std::string(res::net::proxyAuthGivenUp);
            log(message);
            return RequestResult::Failed;
        }
        SetProxyAccount(entered.user, entered.password);
        ++proxyRetries;
    }
}

RequestResult CHttpClient::readAnswer(const Transfer &transfer, std::string &response, std::string &message)
{
    switch (m_statusCode) {
    case 401:
        // Header values are taken as Shift-JIS and converted like the body.
        response = textcodec::cp932ToUtf8(transfer.authenticate);
        message = std::string(res::net::authRequired) + response;
        log(message);
        return RequestResult::AuthRequired;
    case 302:
        response = textcodec::cp932ToUtf8(transfer.location);
        message = std::string(res::net::redirected) + response;
        log(message);
        return RequestResult::Redirected;
    default:
        // An empty body logs nothing but is still Received.
        response = textcodec::cp932ToUtf8(bodyLines(transfer.body));
        if (!response.empty())
            log(res::net::responseReceived);
        return RequestResult::Received;
    }
}

RequestResult CHttpClient::SendHeadRequest(const std::string &url)
{
    log(url + std::string(res::net::connectingTo));
    const std::string path = objectPathOf(url);
    if (!Connect(url))
        return RequestResult::Failed;
    if (!usablePath(path)) {
        log(std::string(res::net::badAddress) + cut(path, kMaxErrorText));
        return RequestResult::Failed;
    }
    const ProxyAccount account = proxyaccount::programAccount();
    if (!account.user.empty())
        SetProxyAccount(account.user, account.password);
    Transfer transfer;
    transfer.client = this;
    // Plain headers, since a HEAD request carries no form body.
    switch (perform(HttpVerb::Head, path, {}, kPlainHeaders, transfer)) {
    case Outcome::Aborted:
        noteAbort();
        return RequestResult::Failed;
    case Outcome::Error:
        return RequestResult::Failed;
    case Outcome::Done:
        break;
    }
    // Every status, 407 or 404 included, gives Received.
    return RequestResult::Received;
}
