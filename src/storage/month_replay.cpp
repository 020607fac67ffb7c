#include "storage/month_replay.h"

#include "storage/month_log.h"
#include "storage/schedule_record.h"

namespace {

bool isAdd(const MonthLog::Key &key)
{
    return key.kind == uint8_t(RecordKind::Add);
}

bool replaces(const MonthLog::Key &key)
{
    return key.kind == uint8_t(RecordKind::Modify) || key.kind == uint8_t(RecordKind::Delete);
}

} // namespace

int MonthReplay::chainRoot(const MonthLog &log, int start, size_t count)
{
    const auto inRange = [count](int i) { return i >= 0 && static_cast<size_t>(i) < count; };
    if (!inRange(start))
        return start;
    int p = start;
    while (inRange(p) && !isAdd(log.key(size_t(p)))) {
        const int t = log.key(size_t(p)).target;
        if (t == -1 || !inRange(t))
            return p;
        p = t;
        if (static_cast<uint32_t>(log.key(size_t(t)).target) >= static_cast<uint32_t>(t))
            return t;
    }
    return p;
}

void MonthReplay::extend(const MonthLog &log, size_t count)
{
    const size_t from = applied();
    m_supersededBy.resize(count, -1);
    m_pending.resize(count, -1);
    for (size_t own = from; own < count; ++own)
        apply(log, static_cast<int>(own), count);
}

void MonthReplay::supersede(size_t i, int by)
{
    // Transactions are applied in file order: the first one to supersede a
    // record is the earliest.
    if (i < m_supersededBy.size() && m_supersededBy[i] < 0)
        m_supersededBy[i] = by;
}

int &MonthReplay::pendingUnder(int root)
{
    if (root >= 0 && static_cast<size_t>(root) < m_pending.size())
        return m_pending[static_cast<size_t>(root)];
    return m_pendingOutside.try_emplace(root, -1).first->second;
}

// Supersedes every transaction listed under a root. Earlier ones were
// superseded when they were followed, so only the latest can be pending.
// The one record that can be listed under a root and be a root itself is
// record 0 (a damaged file whose first record is a Modify or Delete): what
// is listed under it goes with the root it is listed under.
void MonthReplay::markListedUnder(int root, int own)
{
    const auto markPending = [this, own](int key) {
        int &pending = pendingUnder(key);
        if (pending >= 0)
            supersede(static_cast<size_t>(pending), own);
        pending = -1;
    };
    markPending(root);
    if (root != 0 && m_firstRecordListedUnder == root)
        markPending(0);
}

void MonthReplay::apply(const MonthLog &log, int own, size_t count)
{
    const MonthLog::Key &key = log.key(static_cast<size_t>(own));
    int t = key.target;
    if (own == 0 && !isAdd(key))
        m_firstRecordReplaces = true;
    if (static_cast<uint32_t>(t) >= static_cast<uint32_t>(own) && own != 0) {
        if (m_firstInconsistent < 0)
            m_firstInconsistent = own;
        return;
    }
    if (replaces(key) && t >= 0 && static_cast<size_t>(t) < count)
        supersede(static_cast<size_t>(t), own);
    if (!isAdd(key)) {
        t = chainRoot(log, t, count);
        markListedUnder(t, own);
        pendingUnder(t) = own;
        if (own == 0)
            m_firstRecordListedUnder = t;
    }
}
