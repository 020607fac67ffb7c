/*
 * Holds one process-wide writer behind a mutex.
 */
#include "net/log_file_link.h"

#include <mutex>

namespace logfilelink {

namespace {

std::mutex &lock()
{
    static std::mutex m;
    return m;
}

Writer &writer()
{
    static Writer w;
    return w;
}

} // namespace

void setWriter(Writer w)
{
    std::lock_guard<std::mutex> guard(lock());
    writer() = std::move(w);
}

void write(std::string_view text)
{
    Writer w;
    {
        std::lock_guard<std::mutex> guard(lock());
        // The writer is copied under the lock and called outside it, so a writer that calls write
        // or setWriter does not block on this non-recursive mutex.
        w = writer();
    }
    if (w)
        w(text);
}

} // namespace logfilelink
