/*
 * Finds, reads and decodes a group's news file and keeps track of when it was last seen. LoadNews
 * takes the last-seen time from the registry, reads the file through readText, which accepts only
 * a regular file of limited size, decodes CP932 to UTF-8 and ends every line with CR LF. It then
 * strips a leading "VERSION=" line, decides whether the news counts, and if so stores the file's
 * modification time as the new last-seen time. shown splits an "@Font=" first line off the text
 * for display; times are kept as 14-digit local-time strings.
 */
#include "app/news/news_file.h"

#include "app/settings.h"
#include "platform/registry.h"
#include "platform/text_codec.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr std::string_view kVersionPrefix = "VERSION=";
constexpr std::string_view kFontPrefix = "@Font=";
constexpr std::string_view kLineEnd = "\r\n";

std::string lastInfoName(const std::string &groupName)
{
    // The registry value name of a group, "salesLastInfo" for group "sales".
    return groupName + "LastInfo";
}

std::string format14(const DateTime &time)
{
    const auto f = time.fields();
    // A time without valid fields is stored as the never-seen value.
    if (!f)
        return NewsFile::kNeverSeen;
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%04d%02d%02d%02d%02d%02d", f->year, f->month, f->day, f->hour,
        f->minute, f->second);
    return buffer;
}

// Year 4, month 2, day 2, hour 2, minute 2, second 2 digits.
DateTime parse14(const std::string &text)
{
    // Only the first 14 characters are read; anything after them is ignored, and a non-digit among
    // them makes the time invalid.
    if (text.size() < 14)
        return DateTime::invalid();
    for (size_t i = 0; i < 14; ++i) {
        if (text[i] < '0' || text[i] > '9')
            return DateTime::invalid();
    }
    const auto part
        = [&text](size_t from, size_t length) { return std::atoi(text.substr(from, length).c_str()); };
    // For kNeverSeen, "19800101000000", the parts are 1980, 1, 1, 0, 0 and 0.
    return DateTime::fromFields(part(0, 4), part(4, 2), part(6, 2), part(8, 2), part(10, 2), part(12, 2));
}

// The decimal number a text begins with, as a C conversion reads it,
// clamped to the range of int.
int leadingInt(const std::string &text)
{
    errno = 0;
    // strtol skips leading spaces, takes a sign and stops at the first non-digit: "305abc" gives
    // 305, text without digits gives 0, and a value too large for long saturates before the clamp.
    const long value = std::strtol(text.c_str(), nullptr, 10);
    return static_cast<int>(std::clamp(value, static_cast<long>(INT_MIN), static_cast<long>(INT_MAX)));
}

// The lines of a text file (CR LF or LF alone), each followed by CR LF.
std::string withCrLf(std::string_view bytes)
{
    std::string out;
    out.reserve(bytes.size() + bytes.size() / 16);
    size_t begin = 0;
    while (begin < bytes.size()) {
        size_t end = bytes.find('\n', begin);
        // next is where the following line starts; a last line without LF still gets CR LF
        // appended, and empty input gives empty output.
        const size_t next = end == std::string_view::npos ? bytes.size() : end + 1;
        if (end == std::string_view::npos)
            end = bytes.size();
        size_t lineEnd = end;
        // A CR just before the LF is dropped, so "a\r\nb" and "a\nb" both give "a\r\nb\r\n".
        if (lineEnd > begin && bytes[lineEnd - 1] == '\r')
            --lineEnd;
        out.append(bytes.substr(begin, lineEnd - begin));
        out.append(kLineEnd);
        begin = next;
    }
    return out;
}

} // namespace

NewsFile::NewsFile(Registry &registry, const std::string &groupPath, std::string groupName)
    : m_registry(registry)
    , m_path(pathFor(groupPath))
    , m_groupName(std::move(groupName))
{
}

std::string NewsFile::pathFor(const std::string &groupPath)
{
    const size_t slash = groupPath.rfind('/');
    const size_t dot = groupPath.rfind('.');
    // A dot before the last slash belongs to a folder name: "/srv/a.b/sales" gives
    // "/srv/a.b/sales.txt", "/srv/sales.group" gives "/srv/sales.txt".
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return groupPath + ".txt";
    return groupPath.substr(0, dot) + ".txt";
}

DateTime NewsFile::lastSeen(const Registry &registry, const std::string &groupName)
{
    const std::string stored
        = registry.string(RegistryRoot::CurrentUser, Settings::kPropertyKey, lastInfoName(groupName))
              .value_or(kNeverSeen);
    const DateTime time = parse14(stored);
    // A stored value that does not parse falls back to the never-seen time, so the news counts as
    // unseen.
    return time.isValid() ? time : parse14(kNeverSeen);
}

// The file as it was when opened: a regular file of a sensible size, never
// a pipe or device that could make the program wait.
bool NewsFile::readText(DateTime &modified)
{
    // O_NONBLOCK keeps open from waiting on a FIFO; the fstat check below then turns away anything
    // but a regular file.
    const int fd = ::open(m_path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return false;
    struct stat st { };
    // Anything above kMaxBytes, 1 MiB, is not read at all.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size < 0 || st.st_size > kMaxBytes) {
        ::close(fd);
        return false;
    }
    std::string bytes(static_cast<size_t>(st.st_size), '\0');
    size_t done = 0;
    while (done < bytes.size()) {
        // Reads at explicit offsets; EINTR retries, while an error or an early end of file stops
        // and keeps what was read.
        const ssize_t n = ::pread(fd, bytes.data() + done, bytes.size() - done, static_cast<off_t>(done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        done += static_cast<size_t>(n);
    }
    ::close(fd);
    // If the file shrank while being read, the buffer is cut to the bytes actually read.
    bytes.resize(done);

    struct tm local { };
    const time_t seconds = st.st_mtime;
    if (!::localtime_r(&seconds, &local))
        return false;
    modified = DateTime::fromFields(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
        local.tm_min, std::min(local.tm_sec, 59));
    m_text = withCrLf(textcodec::cp932ToUtf8(bytes));
    return true;
}

bool NewsFile::LoadNews(bool compare)
{
    // Without compare the reference is the never-seen time, so any file modified after it counts.
    const DateTime reference = compare ? lastSeen(m_registry, m_groupName) : parse14(kNeverSeen);
    // Earlier results are cleared first, so a failed read leaves empty text and no closing flag.
    m_text.clear();
    m_closing = false;
    DateTime modified;
    if (!readText(modified))
        return false;
    if (m_text.compare(0, kVersionPrefix.size(), kVersionPrefix) == 0) {
        // The "VERSION=" line ends at the first CR, which withCrLf gives every line:
        // "VERSION=301\r\nHello\r\n" gives version 301 and text "Hello\r\n", and 301 above 300
        // makes it closing.
        const size_t cr = m_text.find('\r');
        const int version = leadingInt(m_text.substr(kVersionPrefix.size(), cr - kVersionPrefix.size()));
        m_text.erase(0, cr == std::string::npos ? std::string::npos : cr + kLineEnd.size());
        m_closing = version > kClosingAbove;
    }
    // News counts when modified after the reference, or when closing; an equal time counts as
    // already seen.
    if (!(reference < modified) && !m_closing)
        return false;
    // The file's modification time is stored, not the current time, so a later change to the file
    // makes it count again.
    m_registry.setString(
        RegistryRoot::CurrentUser, Settings::kPropertyKey, lastInfoName(m_groupName), format14(modified));
    return true;
}

NewsFile::Shown NewsFile::shown(const std::string &text)
{
    // Text that does not begin with "@Font=" is shown as it is, with no face.
    if (text.size() < kFontPrefix.size() || text.compare(0, kFontPrefix.size(), kFontPrefix) != 0)
        return { text, {} };
    const size_t lineEnd = text.find(kLineEnd);
    const std::string first = text.substr(0, lineEnd);
    const size_t equals = first.find('=');
    // The face runs from the first "=" to the next one, if any.
    const size_t second = first.find('=', equals + 1);
    const std::string face
        = first.substr(equals + 1, second == std::string::npos ? std::string::npos : second - equals - 1);
    // "@Font=Serif\r\nHi\r\n" gives text "Hi\r\n" and face "Serif"; an "@Font=" line without CR LF
    // leaves no text to show.
    return { lineEnd == std::string::npos ? std::string() : text.substr(lineEnd + kLineEnd.size()), face };
}
