/*
 * Implements the held writer and the lock-free reader on POSIX descriptors. Both open through
 * openRegular, which rejects anything but a regular file without blocking on a FIFO. DenyWriteFile
 * then takes an open-file-description write lock on the byte at kLockOffset, which lasts until
 * close. Failures keep errno in m_error, and reads and writes loop over pread and pwrite until the
 * whole range is done, retrying on EINTR. stampOf turns fstat into a FileStamp that callers
 * compare to detect writes in between.
 */
#include "platform/deny_write_file.h"

#include <cerrno>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace {

FileOpenResult classifyOpenError(int error)
{
    switch (error) {
    case ENOENT:
    // ENOTDIR counts as missing: a path that runs through a non-folder cannot name an existing
    // file.
    case ENOTDIR:
        return FileOpenResult::NotFound;
    case EBUSY:
    case ETXTBSY:
        return FileOpenResult::SharingViolation;
    default:
        return FileOpenResult::Failed;
    }
}

int openRetryingSignals(const char *path, int flags, mode_t mode)
{
    int fd;
    do {
        // A signal arriving during open returns EINTR without opening anything, so the open is
        // repeated.
        fd = ::open(path, flags, mode);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

// Opens without waiting (a FIFO would block the open itself) and keeps the
// descriptor only when it is a regular file; size is its size at the open.
int openRegular(const std::string &path, int flags, FileOpenResult &result, int64_t &size)
{
    const int fd = openRetryingSignals(path.c_str(), flags | O_NONBLOCK | O_CLOEXEC, 0666);
    if (fd < 0) {
        result = classifyOpenError(errno);
        return -1;
    }
    struct stat st { };
    const bool statted = ::fstat(fd, &st) == 0;
    if (!statted || !S_ISREG(st.st_mode)) {
        // The errno to report is saved before close, which may overwrite it. A non-regular file
        // reports EINVAL.
        const int error = statted ? EINVAL : errno;
        ::close(fd);
        result = statted ? FileOpenResult::NotRegular : FileOpenResult::Failed;
        errno = error;
        return -1;
    }
    // Regular files never block; later reads and writes wait as usual.
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    result = FileOpenResult::Ok;
    size = st.st_size;
    return fd;
}

FileStamp stampOf(int fd)
{
    struct stat st { };
    if (fd < 0 || ::fstat(fd, &st) != 0)
        return {};
    FileStamp stamp;
    stamp.device = static_cast<uint64_t>(st.st_dev);
    stamp.inode = static_cast<uint64_t>(st.st_ino);
    stamp.size = st.st_size;
    // The times are kept in nanoseconds, so two writes in the same second still give different
    // stamps where the file system keeps finer times.
    stamp.modifiedNs = int64_t(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    stamp.changedNs = int64_t(st.st_ctim.tv_sec) * 1000000000 + st.st_ctim.tv_nsec;
    return stamp;
}

} // namespace

FileStamp DenyWriteFile::stamp()
{
    return stampOf(m_fd);
}

FileStamp ReadOnlyFile::stamp() const
{
    return stampOf(m_fd);
}

DenyWriteFile::DenyWriteFile(DenyWriteFile &&other) noexcept
    : m_fd(std::exchange(other.m_fd, -1))
    , m_error(other.m_error)
    , m_path(std::move(other.m_path))
{
}

DenyWriteFile &DenyWriteFile::operator=(DenyWriteFile &&other) noexcept
{
    if (this != &other) {
        // The descriptor this object held is closed first, dropping its hold, before it takes over
        // the other's.
        close();
        m_fd = std::exchange(other.m_fd, -1);
        m_error = other.m_error;
        m_path = std::move(other.m_path);
    }
    return *this;
}

FileOpenResult DenyWriteFile::open(const std::string &path, FileCreation creation)
{
    // Reopening drops any hold this object had. Without O_TRUNC, an existing file's contents stay.
    close();
    int flags = O_RDWR;
    if (creation == FileCreation::CreateIfMissing)
        flags |= O_CREAT;
    FileOpenResult opened = FileOpenResult::Failed;
    int64_t size = 0;
    const int fd = openRegular(path, flags, opened, size);
    if (fd < 0) {
        m_error = errno;
        return opened;
    }
    struct flock hold { };
    hold.l_type = F_WRLCK;
    hold.l_whence = SEEK_SET;
    hold.l_start = kLockOffset;
    hold.l_len = 1;
    // F_OFD_SETLK does not wait: a byte already held fails at once with EAGAIN or EACCES, reported
    // as SharingViolation so the caller can retry.
    if (::fcntl(fd, F_OFD_SETLK, &hold) != 0) {
        m_error = errno;
        ::close(fd);
        return m_error == EAGAIN || m_error == EACCES ? FileOpenResult::SharingViolation
                                                      : FileOpenResult::Failed;
    }
    m_fd = fd;
    m_path = path;
    m_error = 0;
    return FileOpenResult::Ok;
}

void DenyWriteFile::close()
{
    if (m_fd >= 0) {
        ::close(m_fd); // releases the hold with the description
        m_fd = -1;
    }
}

bool DenyWriteFile::fail()
{
    // This is called right after a failed call, before anything else can change errno.
    m_error = errno;
    return false;
}

int64_t DenyWriteFile::size()
{
    struct stat st { };
    if (m_fd < 0 || ::fstat(m_fd, &st) != 0) {
        m_error = m_fd < 0 ? EBADF : errno;
        return -1;
    }
    return st.st_size;
}

bool DenyWriteFile::readAll(std::string &bytes, int64_t maxBytes)
{
    const int64_t length = size();
    if (length < 0)
        return false;
    // The size is checked before allocating, so a huge file fails with EFBIG instead of causing a
    // large resize.
    if (length > maxBytes) {
        m_error = EFBIG;
        return false;
    }
    bytes.resize(static_cast<size_t>(length));
    size_t done = 0;
    while (done < bytes.size()) {
        // pread at explicit offsets leaves the descriptor's position alone, so readAll and writeAt
        // do not disturb each other.
        const ssize_t n = ::pread(m_fd, bytes.data() + done, bytes.size() - done, static_cast<off_t>(done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return fail();
        if (n == 0)
            break; // shrunk meanwhile: what is there is what we read
        done += static_cast<size_t>(n);
    }
    bytes.resize(done);
    return true;
}

bool DenyWriteFile::writeAt(int64_t offset, std::string_view bytes)
{
    if (m_fd < 0) {
        m_error = EBADF;
        return false;
    }
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::pwrite(
            m_fd, bytes.data() + done, bytes.size() - done, static_cast<off_t>(offset) + off_t(done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return n < 0 ? fail() : (m_error = EIO, false);
        done += static_cast<size_t>(n);
    }
    return true;
}

bool DenyWriteFile::append(std::string_view bytes)
{
    // Appends at the size read now, not with O_APPEND; the hold keeps other writers out between
    // the size and the write.
    const int64_t end = size();
    return end >= 0 && writeAt(end, bytes);
}

bool DenyWriteFile::truncate(int64_t length)
{
    if (m_fd < 0 || ::ftruncate(m_fd, static_cast<off_t>(length)) != 0)
        return m_fd < 0 ? (m_error = EBADF, false) : fail();
    return true;
}

bool DenyWriteFile::sync()
{
    if (m_fd < 0 || ::fsync(m_fd) != 0)
        return m_fd < 0 ? (m_error = EBADF, false) : fail();
    return true;
}

bool DenyWriteFile::moveModifiedPast(const FileStamp &before)
{
    // Two seconds: the coarsest file times in use tick that slowly.
    constexpr int64_t kStep = 2'000'000'000;
    timespec now {};
    ::clock_gettime(CLOCK_REALTIME, &now);
    int64_t when = int64_t(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
    // For example, a previous modification at 100.0 s with now at 100.5 s gives 102.0 s; if now is
    // 103 s, now is used. An unknown stamp just takes now.
    if (before.isKnown() && when < before.modifiedNs + kStep)
        when = before.modifiedNs + kStep;
    // UTIME_OMIT leaves the access time as it is; only the modification time is set.
    const timespec times[2] = { { 0, UTIME_OMIT }, { when / 1'000'000'000, when % 1'000'000'000 } };
    if (m_fd < 0 || ::futimens(m_fd, times) != 0)
        return m_fd < 0 ? (m_error = EBADF, false) : fail();
    return true;
}

namespace {

int64_t preadFully(int fd, int64_t offset, char *buffer, size_t length, int &error)
{
    error = 0;
    size_t done = 0;
    while (done < length) {
        const ssize_t n = ::pread(fd, buffer + done, length - done, static_cast<off_t>(offset) + off_t(done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            error = errno;
            // A read error after some bytes returns those bytes with error set; only an error
            // before any byte gives -1.
            return done > 0 ? static_cast<int64_t>(done) : -1;
        }
        if (n == 0)
            break;
        done += static_cast<size_t>(n);
    }
    return static_cast<int64_t>(done);
}

} // namespace

int64_t DenyWriteFile::readAt(int64_t offset, char *buffer, size_t length)
{
    if (m_fd < 0) {
        m_error = EBADF;
        return -1;
    }
    int error = 0;
    const int64_t n = preadFully(m_fd, offset, buffer, length, error);
    // m_error goes back to 0 on a clean read, so lastError tells whether this call stopped early.
    m_error = error;
    return n;
}

ReadOnlyFile::~ReadOnlyFile()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

FileOpenResult ReadOnlyFile::open(const std::string &path)
{
    if (m_fd >= 0)
        ::close(m_fd);
    // A failed open leaves both m_fd and m_size at -1.
    m_size = -1;
    m_error = 0;
    FileOpenResult opened = FileOpenResult::Failed;
    m_fd = openRegular(path, O_RDONLY, opened, m_size);
    return opened;
}

int64_t ReadOnlyFile::readAt(int64_t offset, char *buffer, size_t length)
{
    if (m_fd < 0)
        return -1;
    return preadFully(m_fd, offset, buffer, length, m_error);
}

FileOpenResult readWholeFile(const std::string &path, std::string &bytes, int64_t maxBytes)
{
    bytes.clear();
    ReadOnlyFile file;
    const FileOpenResult opened = file.open(path);
    if (opened != FileOpenResult::Ok)
        return opened;
    // For example, with the default bound of 256 MiB, a 300 MiB file returns TooLarge without a
    // byte being read.
    if (file.size() > maxBytes) {
        errno = EFBIG;
        return FileOpenResult::TooLarge;
    }
    // What a writer appends after the open is not part of this read.
    bytes.resize(static_cast<size_t>(file.size()));
    // An empty file skips the read and returns Ok with no bytes.
    const int64_t n = bytes.empty() ? 0 : file.readAt(0, bytes.data(), bytes.size());
    // A short read with an error counts as a failure. A short read without one (the file shrank)
    // keeps what was read.
    if (n < 0 || file.lastError() != 0) {
        bytes.clear();
        errno = file.lastError() != 0 ? file.lastError() : EIO;
        return FileOpenResult::ReadFailed;
    }
    bytes.resize(static_cast<size_t>(n));
    return FileOpenResult::Ok;
}
