#pragma once

#include "platform/deny_write_file.h"

#include <string>
#include <string_view>

// A shared file held by an editor (type colours, typical schedules) for as
// long as it edits it: opened read-write, created when missing, never
// truncated on open, and denying writers elsewhere, so two people cannot
// overwrite each other's changes. Readers are never blocked.
class HeldFile {
public:
    // Takes the hold. Another writer's hold shows message 5, any other
    // failure message 16; the file is not held then.
    bool open(const std::string &path);
    void close() { m_file.close(); }
    bool isOpen() const { return m_file.isOpen(); }
    const std::string &path() const { return m_file.path(); }

    // The file's contents as they stand (empty for a new file).
    bool readAll(std::string &bytes) { return m_file.readAll(bytes); }

    // Makes the file hold exactly these bytes: written from the start in one
    // go, then cut to length and flushed, so the file is never empty in
    // between. A failure shows message 7.
    bool replace(std::string_view bytes);

private:
    DenyWriteFile m_file;
};
