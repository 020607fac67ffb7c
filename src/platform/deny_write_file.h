#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// A file held open for writing while denying writers elsewhere, the way every
// shared file of a group is written. Readers never lock and are never
// blocked: they read the file as it stands (readWholeFile).
//
// The hold is an open-file-description lock on one byte far beyond any data
// (offset 2^62), so it conflicts between processes and between two opens in
// one process, dies with the descriptor, and leaves every byte of the data
// readable even where a network file system enforces byte-range locks.
// Windows installations on the same SMB share hold the file with a share
// mode; the SMB client refuses our open with EBUSY or ETXTBSY then, which is
// the same "someone else is writing" as a conflicting lock.

enum class FileOpenResult {
    Ok,
    SharingViolation, // another writer holds the file; worth retrying
    NotFound, // no such file (or folder) and not asked to create it
    Failed, // any other error (no right, read-only medium, ...)
};

enum class FileCreation { OpenExisting, CreateIfMissing };

class DenyWriteFile {
public:
    DenyWriteFile() = default;
    ~DenyWriteFile() { close(); }
    DenyWriteFile(DenyWriteFile &&other) noexcept;
    DenyWriteFile &operator=(DenyWriteFile &&other) noexcept;
    DenyWriteFile(const DenyWriteFile &) = delete;
    DenyWriteFile &operator=(const DenyWriteFile &) = delete;

    // Opens read-write, never truncating, and takes the hold.
    FileOpenResult open(const std::string &path, FileCreation creation = FileCreation::CreateIfMissing);
    void close();
    bool isOpen() const { return m_fd >= 0; }
    const std::string &path() const { return m_path; }
    // errno of the last failure.
    int lastError() const { return m_error; }

    // Size in bytes, -1 on failure.
    int64_t size();
    bool readAll(std::string &bytes);
    // Reads up to length bytes at offset; the number read (short at the end
    // of the file), -1 on failure.
    int64_t readAt(int64_t offset, char *buffer, size_t length);
    // Writes all bytes at the end of the file.
    bool append(std::string_view bytes);
    bool writeAt(int64_t offset, std::string_view bytes);
    bool truncate(int64_t length);
    bool sync();

    // The byte that carries the hold.
    static constexpr int64_t kLockOffset = int64_t(1) << 62;

private:
    bool fail();
    int m_fd = -1;
    int m_error = 0;
    std::string m_path;
};

// A file opened for reading only: no hold, never blocks a writer.
class ReadOnlyFile {
public:
    ReadOnlyFile() = default;
    ~ReadOnlyFile();
    ReadOnlyFile(const ReadOnlyFile &) = delete;
    ReadOnlyFile &operator=(const ReadOnlyFile &) = delete;

    FileOpenResult open(const std::string &path);
    int64_t size();
    int64_t readAt(int64_t offset, char *buffer, size_t length);

private:
    int m_fd = -1;
};

// Reads a whole file without taking any hold (full sharing).
FileOpenResult readWholeFile(const std::string &path, std::string &bytes);
