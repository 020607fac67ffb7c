#include "storage/schedule_file_repair.h"

#include "platform/prompter.h"
#include "res/format.h"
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

constexpr int kMessageCannotOpen = 16;

} // namespace

// Takes the write hold on the existing file and reads it under the hold, so
// that nothing appended meanwhile is lost by the rewrite. A file that cannot
// be held is left alone.
std::optional<ScheduleFileRepair::Result> ScheduleFileRepair::readUnderHold(
    ScheduleFile &file, std::string &bytes)
{
    m_backupPath.clear();
    file.setPath(m_path);
    m_held = file.lock(FileCreation::OpenExisting);
    if (!m_held)
        return Result::NothingToRepair;
    if (!file.m_file.readAll(bytes)) {
        Prompter::current().showMessage(kMessageCannotOpen, PromptIcon::Exclamation);
        return Result::Failed;
    }
    return std::nullopt;
}

// Backs the original up (written and synced), then writes the repaired bytes
// over it and cuts what is left. Nothing is emptied first: until the last
// step the file holds the original or more. A failure puts the original
// back under the same hold.
ScheduleFileRepair::Result ScheduleFileRepair::rewrite(
    ScheduleFile &file, const std::string &original, const std::string &repaired)
{
    m_backupPath = keepBeside(m_path, "bak", original);
    if (m_backupPath.empty()) {
        Prompter::current().show(res::text::repairNoBackup, PromptIcon::Stop, PromptButtons::Ok);
        return Result::Failed;
    }
    DenyWriteFile &held = file.m_file;
    // Other processes keep what they read of the file and trust it while its
    // stamp stays as they took it: the rewrite must change the stamp.
    const FileStamp before = held.stamp();
    const bool written = held.writeAt(0, repaired) && held.truncate(static_cast<int64_t>(repaired.size()))
        && held.moveModifiedPast(before) && held.sync();
    MonthLog::forget(m_path);
    if (written)
        return Result::Changed;
    const bool restored
        = held.writeAt(0, original) && held.truncate(static_cast<int64_t>(original.size())) && held.sync();
    Prompter::current().show(res::format(restored ? res::text::repairRestored : res::text::repairNotRestored,
                                 m_backupPath.c_str()),
        PromptIcon::Stop, PromptButtons::Ok);
    return Result::Failed;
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
    return rewrite(file, bytes, repaired);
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
    return rewrite(file, bytes, bytes.substr(0, keep));
}

ScheduleFileRepair::Result ScheduleFileRepair::salvage()
{
    ScheduleFile file;
    std::string bytes;
    m_salvage = {};
    if (const auto early = readUnderHold(file, bytes))
        return *early;
    m_salvage = recordscan::salvage(bytes);
    if (m_salvage.dropped.empty())
        return Result::NothingToRepair;
    return rewrite(file, bytes, m_salvage.kept);
}
