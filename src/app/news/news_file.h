#pragma once

#include "storage/date_time.h"

#include <string>

class Registry;

// A group's news ("お知らせ"): a text file an administrator puts beside the
// group file ("sales.group" gives "sales.txt"). It is shown once per change
// of the file when the group opens, and on request. A first line
// "VERSION=" with a number above 300 makes it a closing notice: shown at
// every opening, after which the program ends. A first line "@Font=" (after
// the "VERSION=" line, if any) names the face the text is shown in.
//
// When the news was last seen is kept per group name in the user's settings
// (key NAME + "LastInfo", "YYYYMMDDhhmmss" of the file's modification time).
class NewsFile {
public:
    static constexpr int kClosingAbove = 300;
    // A news text is a page or two; a bigger file is not read.
    static constexpr long long kMaxBytes = 1 << 20;
    static constexpr const char *kNeverSeen = "19800101000000";

    NewsFile(Registry &registry, const std::string &groupPath, std::string groupName);

    // The news file of a group file: its path up to the last "." (of the
    // file name) followed by ".txt"; ".txt" appended when there is no ".".
    static std::string pathFor(const std::string &groupPath);

    // Reads the news. compare: only news changed since it was last seen
    // counts (a closing notice always does); without, any news does. When
    // it counts, its modification time becomes the last-seen time and the
    // answer is true. A missing or unreadable file gives false.
    bool LoadNews(bool compare);

    const std::string &path() const { return m_path; }
    const std::string &groupName() const { return m_groupName; }
    // The text after the "VERSION=" line, UTF-8, each line ended by CR LF.
    const std::string &text() const { return m_text; }
    bool isClosing() const { return m_closing; }

    // What the news window shows: the text without an "@Font=" first line,
    // and the face that line names (empty when there is none).
    struct Shown {
        std::string text;
        std::string fontFace;
        bool operator==(const Shown &) const = default;
    };
    static Shown shown(const std::string &text);

    // The stored last-seen time of a group (1980-01-01 0:00 when none is
    // stored or it cannot be read).
    static DateTime lastSeen(const Registry &registry, const std::string &groupName);

private:
    bool readText(DateTime &modified);

    Registry &m_registry;
    std::string m_path;
    std::string m_groupName;
    std::string m_text;
    bool m_closing = false;
};
