#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Reusable schedule templates (a text and a colour) that users pick when
// registering. Stored as a binary file: an entry count, then each entry's
// text and its COLORREF colour. An empty file is an empty list.
class TypicalSchedules {
public:
    struct Entry {
        std::string text;
        uint32_t colour = 0;
        bool operator==(const Entry &) const = default;
    };

    // Replaces the list with a file's entries; the path is remembered even
    // when it is empty (an empty list) or cannot be opened (an empty list,
    // no message). A file cut short keeps the entries before the cut and
    // says so once. False unless the whole file was read.
    bool loadTypicals(const std::string &path);
    // Writes the list (the file is created or emptied first). A failure
    // shows message 7 and returns false.
    bool saveTypicals(const std::string &path) const;

    // The entries of a file's bytes; false when the data ends inside one
    // (the entries before it are kept).
    static bool parse(std::string_view bytes, std::vector<Entry> &entries);
    std::string serialized() const;

    // The last entry whose text is not empty, -1 when there is none.
    int lastNonEmpty() const;

    const std::vector<Entry> &entries() const { return m_entries; }
    void setEntries(std::vector<Entry> entries) { m_entries = std::move(entries); }
    const std::string &path() const { return m_path; }

private:
    std::vector<Entry> m_entries;
    std::string m_path;
};
