#pragma once

#include <cstdint>
#include <string>
#include <vector>

// One group of a folder, as the group selector lists it.
struct GroupListEntry {
    std::string path;
    std::string name;
    int32_t formatVersion = 0;
    bool operator==(const GroupListEntry &) const = default;
};

// The groups of a folder for the group selector: first the files that the
// folder's "GroupOrder.txt" names (one file name a line, relative to the
// folder; empty lines and lines beginning with "#" ignored), then every
// other "*.group" file of the folder by name. A file listed by
// "GroupOrder.txt" is not listed again in another letter case; files that
// cannot be read are left out.
class GroupList {
public:
    static constexpr const char *kOrderFileName = "GroupOrder.txt";

    // The groups of a folder; listed anew only when the folder differs from
    // the last one.
    const std::vector<GroupListEntry> &listGroupsInFolder(const std::string &folder);
    // The next call lists the folder anew.
    void invalidate() { m_listed = false; }

    static std::vector<GroupListEntry> scan(const std::string &folder);

private:
    std::string m_folder;
    bool m_listed = false;
    std::vector<GroupListEntry> m_entries;
};
