#include "platform/deny_write_file.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace {

FileOpenResult classifyOpenError(int error)
{
    switch (error) {
    case ENOENT:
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
        fd = ::open(path, flags, mode);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

} // namespace

DenyWriteFile::DenyWriteFile(DenyWriteFile &&other) noexcept
    : m_fd(std::exchange(other.m_fd, -1))
    , m_error(other.m_error)
    , m_path(std::move(other.m_path))
{
}

DenyWriteFile &DenyWriteFile::operator=(DenyWriteFile &&other) noexcept
{
    if (this != &other) {
        close();
        m_fd = std::exchange(other.m_fd, -1);
        m_error = other.m_error;
        m_path = std::move(other.m_path);
    }
    return *this;
}

FileOpenResult DenyWriteFile::open(const std::string &path, FileCreation creation)
{
    close();
    int flags = O_RDWR | O_CLOEXEC;
    if (creation == FileCreation::CreateIfMissing)
        flags |= O_CREAT;
    const int fd = openRetryingSignals(path.c_str(), flags, 0666);
    if (fd < 0) {
        m_error = errno;
        return classifyOpenError(m_error);
    }
    struct flock hold { };
    hold.l_type = F_WRLCK;
    hold.l_whence = SEEK_SET;
    hold.l_start = kLockOffset;
    hold.l_len = 1;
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

bool DenyWriteFile::readAll(std::string &bytes)
{
    const int64_t length = size();
    if (length < 0)
        return false;
    bytes.resize(static_cast<size_t>(length));
    size_t done = 0;
    while (done < bytes.size()) {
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

namespace {

int64_t preadFully(int fd, int64_t offset, char *buffer, size_t length)
{
    size_t done = 0;
    while (done < length) {
        const ssize_t n = ::pread(fd, buffer + done, length - done, static_cast<off_t>(offset) + off_t(done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return -1;
        if (n == 0)
            break;
        done += static_cast<size_t>(n);
    }
    return static_cast<int64_t>(done);
}

} // namespace

int64_t DenyWriteFile::readAt(int64_t offset, char *buffer, size_t length)
{
    const int64_t n = m_fd < 0 ? -1 : preadFully(m_fd, offset, buffer, length);
    if (n < 0)
        m_error = m_fd < 0 ? EBADF : errno;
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
    m_fd = openRetryingSignals(path.c_str(), O_RDONLY | O_CLOEXEC, 0);
    return m_fd >= 0 ? FileOpenResult::Ok : classifyOpenError(errno);
}

int64_t ReadOnlyFile::size()
{
    struct stat st { };
    return m_fd >= 0 && ::fstat(m_fd, &st) == 0 ? st.st_size : -1;
}

int64_t ReadOnlyFile::readAt(int64_t offset, char *buffer, size_t length)
{
    return m_fd < 0 ? -1 : preadFully(m_fd, offset, buffer, length);
}

FileOpenResult readWholeFile(const std::string &path, std::string &bytes)
{
    const int fd = openRetryingSignals(path.c_str(), O_RDONLY | O_CLOEXEC, 0);
    if (fd < 0)
        return classifyOpenError(errno);
    // Read straight into a string of the file's size; a writer may append
    // meanwhile, so reading goes on until the end actually reached.
    struct stat st { };
    size_t capacity = ::fstat(fd, &st) == 0 && st.st_size > 0 ? static_cast<size_t>(st.st_size) + 1 : 65536;
    bytes.resize(capacity);
    size_t done = 0;
    for (;;) {
        if (done == bytes.size())
            bytes.resize(bytes.size() * 2);
        const ssize_t n = ::read(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            ::close(fd);
            bytes.clear();
            return FileOpenResult::Failed;
        }
        if (n == 0)
            break;
        done += static_cast<size_t>(n);
    }
    ::close(fd);
    bytes.resize(done);
    return FileOpenResult::Ok;
}
