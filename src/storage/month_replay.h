#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

struct MonthLog;

// Which records of a month a later transaction replaced or removed. Every
// transaction on a schedule supersedes the ones before it, so per root only
// the latest transaction is still pending; that keeps replay linear however
// long a schedule's history is.
//
// A replay can be carried forward as the month grows: it remembers, for each
// record, the transaction that superseded it, so a view of the first n
// records reads the same replay as one of all of them. That holds as long as
// every transaction points backwards; a month where one does not (damage) is
// replayed for each view on its own, exactly as far as the view reaches.
class MonthReplay {
public:
    // The Add record behind a transaction among the first count records;
    // stops at any record that does not point backwards, so damaged chains
    // cannot loop.
    static int chainRoot(const MonthLog &log, int start, size_t count);

    // Applies the transactions up to count (> applied()).
    void extend(const MonthLog &log, size_t count);
    size_t applied() const { return m_supersededBy.size(); }
    // Whether a later transaction among the first count records replaced
    // or removed record i.
    bool isSuperseded(size_t i, size_t count) const
    {
        return i < m_supersededBy.size() && static_cast<uint32_t>(m_supersededBy[i]) < count;
    }
    // Whether every transaction so far points backwards: then the replay
    // may be carried forward and shared.
    bool pointsBackwards() const { return m_firstInconsistent < 0 && !m_firstRecordReplaces; }
    // The first transaction that points at itself or forwards (-1: none).
    int firstInconsistent() const { return m_firstInconsistent; }

private:
    void apply(const MonthLog &log, int own, size_t count);
    void markListedUnder(int root, int own);
    int &pendingUnder(int root);
    void supersede(size_t i, int by);

    std::vector<int32_t> m_supersededBy; // -1 while current
    std::vector<int32_t> m_pending; // by root index
    std::unordered_map<int, int> m_pendingOutside; // roots beyond the records
    int m_firstRecordListedUnder = -1; // see markListedUnder()
    bool m_firstRecordReplaces = false;
    int m_firstInconsistent = -1;
};
