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
    NotRegular, // a pipe, a device, a folder: never read or written as data
    TooLarge, // larger than the reader's upper bound
    ReadFailed, // opened, but reading it failed
};

// The most any reader takes in one piece unless it names a bound of its own:
// far more than a month or a group ever holds, far less than memory.
constexpr int64_t kLargestReadFile = int64_t(256) << 20;

enum class FileCreation { OpenExisting, CreateIfMissing };

// What the file system says of a file's identity and last change. Any write
// changes the change times (and usually the size), so two equal stamps taken
// apart mean, for all practical purposes, that nobody wrote in between.
struct FileStamp {
    uint64_t device = 0, inode = 0;
    int64_t size = -1;
    int64_t modifiedNs = 0, changedNs = 0;
    bool operator==(const FileStamp &) const = default;
    bool isKnown() const { return size >= 0; }
};

class DenyWriteFile {
public:
    DenyWriteFile() = default;
    ~DenyWriteFile() { close(); }
    DenyWriteFile(DenyWriteFile &&other) noexcept;
    DenyWriteFile &operator=(DenyWriteFile &&other) noexcept;
    DenyWriteFile(const DenyWriteFile &) = delete;
    DenyWriteFile &operator=(const DenyWriteFile &) = delete;

    // Opens read-write, never truncating, and takes the hold. Only a regular
    // file is held; the open never waits on a pipe.
    FileOpenResult open(const std::string &path, FileCreation creation = FileCreation::CreateIfMissing);
    void close();
    bool isOpen() const { return m_fd >= 0; }
    const std::string &path() const { return m_path; }
    // errno of the last failure.
    int lastError() const { return m_error; }

    // Size in bytes, -1 on failure.
    int64_t size();
    // The open file's stamp now; unknown (size -1) when it cannot be read.
    FileStamp stamp();
    // Sets the modification time well past the one of before (or to now,
    // when that is later): a rewrite of the same size in the same tick of the
    // file times would otherwise leave a stamp others took unchanged.
    bool moveModifiedPast(const FileStamp &before);
    // The whole file as it stands, when it is at most maxBytes long.
    bool readAll(std::string &bytes, int64_t maxBytes = kLargestReadFile);
    // Reads up to length bytes at offset; the number read (short at the end
    // of the file or where a read error stopped it, see lastError()), -1 when
    // nothing could be read.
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

// A regular file opened for reading only: no hold, never blocks a writer,
// never waits on a pipe.
class ReadOnlyFile {
public:
    ReadOnlyFile() = default;
    ~ReadOnlyFile();
    ReadOnlyFile(const ReadOnlyFile &) = delete;
    ReadOnlyFile &operator=(const ReadOnlyFile &) = delete;

    FileOpenResult open(const std::string &path);
    // The size the file had when it was opened.
    int64_t size() const { return m_size; }
    // As DenyWriteFile::stamp.
    FileStamp stamp() const;
    // As DenyWriteFile::readAt.
    int64_t readAt(int64_t offset, char *buffer, size_t length);
    // errno of the last failed read, 0 when none failed.
    int lastError() const { return m_error; }

private:
    int m_fd = -1;
    int64_t m_size = -1;
    int m_error = 0;
};

// Reads a whole file without taking any hold (full sharing): only a regular
// file, opened without waiting, read up to the size it had when it was
// opened, and only when that is at most maxBytes. Every reader of the
// program's files goes through here (or ReadOnlyFile), so that a pipe, a
// device or a file that keeps growing is an error, never a hang.
FileOpenResult readWholeFile(
    const std::string &path, std::string &bytes, int64_t maxBytes = kLargestReadFile);
