#include "app/search/schedule_search.h"

#include "platform/text_codec.h"
#include "storage/schedule_file.h"

#include <algorithm>
#include <functional>
#include <iterator>

namespace {

// The text as a stored text holds it; empty when it has no Shift-JIS form
// (then no stored Shift-JIS text can hold it).
std::string storedForm(const std::string &text)
{
    std::string cp932;
    return textcodec::utf8ToCp932Exact(text, cp932) ? cp932 : std::string();
}

} // namespace

ScheduleSearch::ScheduleSearch(std::string groupPath, std::string text, const SearchPeriod &period)
    : m_groupPath(std::move(groupPath))
    , m_text(std::move(text))
    , m_lastMonth(period.lastMonthKey())
    , m_monthCount(m_groupPath.empty() ? 0 : std::max(0, period.monthCount()))
    , m_searcher(m_text.cbegin(), m_text.cend())
    , m_cp932(storedForm(m_text))
    , m_cp932Searcher(std::string_view(m_cp932).cbegin(), std::string_view(m_cp932).cend())
{
    int32_t second = 0;
    if (!period.first.dayAndSecond(m_firstDay, second) || !period.last.dayAndSecond(m_lastDay, second))
        m_monthCount = 0;
}

// One searcher serves the whole run: a month holds up to hundreds of
// thousands of texts. UTF-8 never matches inside a character, so a byte
// match is a character match.
bool ScheduleSearch::contains(const std::string &text) const
{
    return !m_text.empty() && text.size() >= m_text.size()
        && std::search(text.cbegin(), text.cend(), m_searcher) != text.cend();
}

bool ScheduleSearch::matches(const ScheduleRecord &record) const
{
    int64_t startDay = 0, endDay = 0;
    int32_t second = 0;
    if (!record.start.dayAndSecond(startDay, second) || startDay < m_firstDay)
        return false;
    if (!record.end.dayAndSecond(endDay, second) || endDay > m_lastDay)
        return false;
    return holds(record.content) || holds(record.remarks);
}

namespace {

bool isLeadByte(unsigned char c)
{
    return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC);
}

// Whether offset starts a character of the Shift-JIS text.
bool atCharacter(std::string_view text, size_t offset)
{
    size_t i = 0;
    while (i < offset)
        i += isLeadByte(static_cast<unsigned char>(text[i])) ? 2 : 1;
    return i == offset;
}

} // namespace

bool ScheduleSearch::holds(const StoredText &text) const
{
    if (text.isWide())
        return contains(text.utf8());
    const std::string_view bytes = text.bytes();
    if (m_cp932.empty() || bytes.size() < m_cp932.size())
        return false;
    // A byte match may begin on a trail byte: such a match is no match of
    // characters, and the search goes on after it.
    for (auto from = bytes.cbegin();;) {
        const auto found = std::search(from, bytes.cend(), m_cp932Searcher);
        if (found == bytes.cend())
            return false;
        if (atCharacter(bytes, size_t(found - bytes.cbegin())))
            return true;
        from = found + 1;
    }
}

std::vector<ScheduleRecord> ScheduleSearch::searchNextMonth()
{
    std::vector<ScheduleRecord> found;
    if (isDone())
        return found;
    const int key = m_lastMonth - m_done++;
    ScheduleFile file;
    file.setMonth(key / 12, key % 12 + 1, m_groupPath);
    // A month the board holds is read for what was appended since; the
    // others are read once and let go, so that a year's search neither
    // holds a year of records nor pushes the board's months out.
    if (!file.load(false)) {
        m_unreadable.push_back(file.path());
        return found;
    }
    file.resolveAll();
    // Only records whose bytes hold the text's (or whose texts are stored
    // wide) can match: the month's bytes are searched once, and only those
    // records are read.
    std::vector<int> candidates = file.recordsHolding(m_cp932);
    const std::vector<int> wide = file.recordsWithWideTexts();
    if (!wide.empty()) {
        std::vector<int> merged;
        std::set_union(
            candidates.begin(), candidates.end(), wide.begin(), wide.end(), std::back_inserter(merged));
        candidates = std::move(merged);
    }
    for (const int i : candidates) {
        if (file.isSuperseded(i))
            continue;
        const ScheduleRecord record = file.view(i);
        if (!record.isDelete() && matches(record))
            found.push_back(record);
    }
    sortNewestFirst(found);
    return found;
}

std::vector<ScheduleRecord> ScheduleSearch::searchAll()
{
    std::vector<ScheduleRecord> all;
    while (!isDone()) {
        std::vector<ScheduleRecord> month = searchNextMonth();
        all.insert(all.end(), std::make_move_iterator(month.begin()), std::make_move_iterator(month.end()));
    }
    sortNewestFirst(all);
    return all;
}

void ScheduleSearch::sortNewestFirst(std::vector<ScheduleRecord> &records)
{
    std::stable_sort(records.begin(), records.end(),
        [](const ScheduleRecord &a, const ScheduleRecord &b) { return b.start < a.start; });
}
