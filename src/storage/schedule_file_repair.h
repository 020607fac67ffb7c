#pragma once

#include <optional>
#include <string>

class ScheduleFile;

// The two repairs of a damaged month file, the only writers that do not
// append. Both work under the write hold (with its retries and messages),
// and both first copy the file as it was to "NAME.sch.bak-YYYYMMDDhhmmss"
// beside it, so that a crash in the middle cannot lose the month.
class ScheduleFileRepair {
public:
    enum class Result { Changed, NothingToRepair, Failed };

    explicit ScheduleFileRepair(std::string path)
        : m_path(std::move(path))
    {
    }

    // Turns every Modify or Delete whose target does not point backwards into
    // a marker record (an Add with a note to delete it), and gives an Add with
    // a negative target the target 0. Records left alone keep their bytes.
    Result repairTargets();

    // Cuts the file after its last readable record, or before it when
    // keepLast is false.
    Result truncateTail(bool keepLast);

    // The copy made before the last change (empty when none was made).
    const std::string &backupPath() const { return m_backupPath; }

private:
    bool backUp(const std::string &bytes);
    std::optional<Result> readUnderHold(ScheduleFile &file, std::string &bytes);
    std::string m_path;
    std::string m_backupPath;
};
