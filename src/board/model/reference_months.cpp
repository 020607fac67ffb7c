/*
 * Builds one entry per resolved reference member by reading the month file that its reference path
 * names and listing that member's schedules from it. Loaded files are cached by path only for the
 * length of one call.
 */
#include "board/model/reference_months.h"

#include "group/c_group.h"
#include "storage/schedule_file.h"

#include <map>
#include <memory>

std::vector<ReferenceMonths::Member> ReferenceMonths::load(const CGroup &group, int year, int month)
{
    std::vector<Member> out;
    std::map<std::string, std::unique_ptr<ScheduleFile>> files;
    for (int row = 0; row < group.count(); ++row) {
        const GroupMember &member = group.members()[row];
        if (!member.isReference() || !member.resolved || member.referencePath.empty())
            continue;
        Member entry;
        entry.row = row;
        entry.code = member.referencedCode;
        const std::string path = ScheduleFile::monthPath(member.referencePath, year, month);
        // A path seen before returns the cached file. A load that failed leaves a file that is not
        // loaded, so it is not tried again and its members get no records.
        auto &file = files[path];
        if (!file) {
            // Only read here: no overlap rule and no extension are needed.
            file = std::make_unique<ScheduleFile>();
            file->setPath(path);
            if (file->load())
                file->resolveAll();
        }
        if (file->isLoaded())
            file->listForMember(entry.records, entry.code);
        out.push_back(std::move(entry));
    }
    return out;
}
