#include "storage/schedule_file_repair.h"

#include "res/message_texts.h"
#include "storage/month_log.h"
#include "storage/schedule_file.h"
#include "storage/side_file.h"

#include <vector>

namespace {

struct ParsedRecord {
    ScheduleRecord record;
    size_t begin = 0, end = 0; // byte range in the file
};

std::vector<ParsedRecord> parseWithOffsets(const std::string &bytes)
{
    std::vector<ParsedRecord> out;
    ArchiveReader reader(bytes);
    while (!reader.atEnd()) {
        ParsedRecord parsed;
        parsed.begin = reader.position();
        if (!parsed.record.read(reader, static_cast<int32_t>(out.size())))
            break;
        parsed.end = reader.position();
        out.push_back(std::move(parsed));
    }
    return out;
}

// The marker that takes the place of a transaction with an impossible target.
void makeMarker(ScheduleRecord &r)
{
    r.content = StoredText::fromUtf8(res::text::repairedRecordContent);
    r.remarks = StoredText::fromUtf8(res::text::repairedRecordRemarks);
    r.memberCode = StoredText();
    r.setKind(RecordKind::Add);
}

} // namespace

bool ScheduleFileRepair::backUp(const std::string &bytes)
{
    m_backupPath = keepBeside(m_path, "bak", bytes);
    return !m_backupPath.empty();
}

// Takes the write hold and reads the file under it, so that nothing appended
// meanwhile is lost by the rewrite. A file that cannot be held is left alone.
std::optional<ScheduleFileRepair::Result> ScheduleFileRepair::readUnderHold(
    ScheduleFile &file, std::string &bytes)
{
    m_backupPath.clear();
    file.setPath(m_path);
    if (!file.lock())
        return Result::NothingToRepair;
    if (!file.m_file.readAll(bytes))
        return Result::Failed;
    return std::nullopt;
}

ScheduleFileRepair::Result ScheduleFileRepair::repairTargets()
{
    ScheduleFile file;
    std::string bytes;
    if (const auto early = readUnderHold(file, bytes))
        return *early;
    std::vector<ParsedRecord> parsed = parseWithOffsets(bytes);

    std::string repaired;
    bool changed = false;
    for (size_t i = 0; i < parsed.size(); ++i) {
        ScheduleRecord &r = parsed[i].record;
        bool recordChanged = false;
        if ((r.isModify() || r.isDelete()) && static_cast<uint32_t>(r.target) >= static_cast<uint32_t>(i)) {
            makeMarker(r);
            recordChanged = true;
        } else if (r.isAdd() && r.target < 0) {
            r.target = 0;
            recordChanged = true;
        }
        changed = changed || recordChanged;
        repaired += recordChanged ? r.serialized()
                                  : bytes.substr(parsed[i].begin, parsed[i].end - parsed[i].begin);
    }
    if (!changed)
        return Result::NothingToRepair;
    if (!backUp(bytes))
        return Result::Failed;
    const bool written = file.m_file.truncate(0) && file.m_file.writeAt(0, repaired) && file.m_file.sync();
    MonthLog::forget(m_path);
    return written ? Result::Changed : Result::Failed;
}

ScheduleFileRepair::Result ScheduleFileRepair::truncateTail(bool keepLast)
{
    ScheduleFile file;
    std::string bytes;
    if (const auto early = readUnderHold(file, bytes))
        return *early;
    const std::vector<ParsedRecord> parsed = parseWithOffsets(bytes);
    size_t keep = parsed.empty() ? 0 : parsed.back().end;
    if (!keepLast && !parsed.empty())
        keep = parsed.back().begin;
    if (keep == bytes.size())
        return Result::NothingToRepair;
    // Cutting keeps the readable records byte for byte, fields of newer
    // writers included.
    if (!backUp(bytes))
        return Result::Failed;
    const bool cut = file.m_file.truncate(static_cast<int64_t>(keep)) && file.m_file.sync();
    MonthLog::forget(m_path);
    return cut ? Result::Changed : Result::Failed;
}
