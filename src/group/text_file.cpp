/*
 * Byte-level helpers for the small text files beside a group: splitting stored bytes into lines,
 * reading a leading number, trimming blanks, rewriting a whole file, and finding a named file
 * whose letter case differs from the disk. The functions share no state. lookUp and isReadableData
 * both rely on stat, so a name that resolves to a folder, pipe or device fails isReadableData.
 */
#include "group/text_file.h"

#include "platform/stored_path.h"

#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace textfile {

std::vector<std::string> splitLines(std::string_view bytes)
{
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < bytes.size()) {
        size_t end = bytes.find('\n', start);
        // next is taken before end is clamped: after a '\n' it skips past it, and without one it
        // equals the size, which ends the loop. "a\r\nb\n" gives "a" and "b", with no empty line
        // after the last '\n'.
        const size_t next = end == std::string_view::npos ? bytes.size() : end + 1;
        if (end == std::string_view::npos)
            end = bytes.size();
        std::string_view line = bytes.substr(start, end - start);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        lines.emplace_back(line);
        start = next;
    }
    return lines;
}

int leadingNumber(std::string_view text)
{
    int value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9')
            break;
        const int digit = c - '0';
        // The bound is checked before multiplying, so "99999999999" yields INT_MAX instead of
        // wrapping, and later digits keep it there.
        value = value > (INT_MAX - digit) / 10 ? INT_MAX : value * 10 + digit;
    }
    return value;
}

std::string_view trimmed(std::string_view text)
{
    const size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return {};
    const size_t last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

bool replaceContents(const std::string &path, std::string_view bytes)
{
    int fd;
    do {
        // Open is retried when a signal interrupts it. O_TRUNC empties an existing file before any
        // byte is written.
        fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0)
        return false;
    size_t done = 0;
    bool ok = true;
    // write may store fewer bytes than asked, so the loop resumes at done. A result of 0, or any
    // error other than EINTR, ends it as a failure.
    while (ok && done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            ok = false;
        else
            done += static_cast<size_t>(n);
    }
    // fsync runs only after a full write, but close runs in every case, so the descriptor is
    // released even after a failure.
    ok = ok && ::fsync(fd) == 0;
    return ::close(fd) == 0 && ok;
}

std::string lookUp(const std::string &path)
{
    struct stat st { };
    if (path.empty() || ::stat(path.c_str(), &st) == 0)
        return path;
    // Each folder on the way may differ in letter case as well.
    std::string found = path[0] == '/' ? "/" : "";
    size_t start = path[0] == '/' ? 1 : 0;
    // The <= lets the part after the last '/' (end == size) be handled; start then passes the
    // size.
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string::npos)
            end = path.size();
        const std::string part = path.substr(start, end - start);
        if (!part.empty()) {
            const std::string exact = found + part;
            if (::stat(exact.c_str(), &st) == 0) {
                found = exact;
            } else {
                // The lookup's result replaces the whole path built so far. An empty result gives
                // back the original path unchanged.
                found = storedpath::findCaseInsensitive(found, part);
                if (found.empty())
                    return path;
            }
            // A separator is added only between parts. Doubled slashes give empty parts that are
            // skipped, so "a//b" becomes "a/b".
            if (end < path.size())
                found += "/";
        }
        start = end + 1;
    }
    return found;
}

bool isReadableData(const std::string &path)
{
    struct stat st { };
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_size <= kLargestDataFile;
}

} // namespace textfile
