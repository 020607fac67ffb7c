#pragma once

#include "storage/record_scan.h"

#include <optional>
#include <string>

class ScheduleFile;

// The repairs of a damaged month file, the only writers that do not append.
// Each works under the write hold (with its retries and messages) on an
// existing file, first copies the file as it was to
// "NAME.sch.bak-YYYYMMDDhhmmss" beside it, and leaves either the repaired
// file or the original bytes: a rewrite that fails is undone under the same
// hold, and the user is told where the backup lies.
class ScheduleFileRepair {
public:
    // A file that cannot be held (message 15 or 14 shown) is left untouched
    // and reported as NothingToRepair, as the dialog shows it; held() tells
    // it apart. Failed has been shown to the user, with the backup's path.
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

    // Keeps every record that can be read, past damaged stretches (see
    // recordscan::salvage); salvaged() says what was dropped.
    Result salvage();
    const recordscan::Salvage &salvaged() const { return m_salvage; }

    // Whether the last repair got the write hold on an existing file.
    bool held() const { return m_held; }

    // The copy made before the last change (empty when none was made).
    const std::string &backupPath() const { return m_backupPath; }

private:
    std::optional<Result> readUnderHold(ScheduleFile &file, std::string &bytes);
    Result rewrite(ScheduleFile &file, const std::string &original, const std::string &repaired);
    std::string m_path;
    std::string m_backupPath;
    recordscan::Salvage m_salvage;
    bool m_held = false;
};
