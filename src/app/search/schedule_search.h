#pragma once

#include "app/search/search_period.h"
#include "storage/schedule_record.h"

#include <functional>
#include <string>
#include <vector>

// Finds the schedules of one group whose content or remarks contain a text
// (exact, case-sensitive) and that lie wholly within a period, by reading
// the group's month files, the period's last month first. Each month file
// is read once, through the month file's own loading, so a month the
// program holds already is only read for what was appended since.
//
// Members shown by reference to another group are not searched: their
// schedules live in the other group's files.
//
// The search goes a month at a time, so that a window can show what was
// found so far, show progress and stop between months:
//
//   ScheduleSearch search(groupPath, text, period);
//   while (!search.isDone())
//       show(search.searchNextMonth());
class ScheduleSearch {
public:
    ScheduleSearch(std::string groupPath, std::string text, const SearchPeriod &period);
    // The text searcher points into the object's own text.
    ScheduleSearch(const ScheduleSearch &) = delete;
    ScheduleSearch &operator=(const ScheduleSearch &) = delete;

    int monthCount() const { return m_monthCount; }
    int monthsDone() const { return m_done; }
    bool isDone() const { return m_done >= m_monthCount; }
    // Month files that exist but could not be read.
    const std::vector<std::string> &unreadableFiles() const { return m_unreadable; }

    // Reads the next month; its matching schedules, newest first (copies;
    // each keeps its index in its month file).
    std::vector<ScheduleRecord> searchNextMonth();
    // Every remaining month; all matching schedules, newest first.
    std::vector<ScheduleRecord> searchAll();

    // Whether a schedule matches the text and lies within the period.
    bool matches(const ScheduleRecord &record) const;

    // Orders schedules by start, newest first (equal starts keep their order).
    static void sortNewestFirst(std::vector<ScheduleRecord> &records);

private:
    bool contains(const std::string &text) const;
    // A stored text holds the text: compared as Shift-JIS bytes, at
    // character boundaries, without decoding (wide texts are decoded).
    bool holds(const StoredText &text) const;

    std::string m_groupPath;
    std::string m_text;
    int m_lastMonth = 0;
    int m_monthCount = 0;
    int m_done = 0;
    int64_t m_firstDay = 0;
    int64_t m_lastDay = 0;
    std::boyer_moore_horspool_searcher<std::string::const_iterator> m_searcher;
    std::string m_cp932; // the text as stored texts hold it; empty when it has no such form
    std::boyer_moore_horspool_searcher<std::string_view::const_iterator> m_cp932Searcher;
    std::vector<std::string> m_unreadable;
};
