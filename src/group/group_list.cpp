/*
 * Lists the groups of a folder. Paths named in the folder's order file come first, in its order.
 * The folder's other .group files follow, sorted by name without regard to case. Each candidate
 * has only its heading read, and files that cannot be read or have no heading are left out. The
 * result is kept until a different folder is asked for.
 */
#include "group/group_list.h"

#include "group/group_image.h"
#include "group/text_file.h"
#include "platform/deny_write_file.h"
#include "platform/stored_path.h"
#include "platform/text_codec.h"

#include <algorithm>
#include <cctype>
#include <dirent.h>
#include <filesystem>
#include <strings.h>

namespace {

std::string folded(const std::string &path)
{
    std::string text = std::filesystem::path(path).lexically_normal().string();
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

bool hasGroupExtension(const std::string &name)
{
    static constexpr std::string_view kExtension = ".group";
    // The name must be longer than the extension, so a file called just .group is not listed.
    return name.size() > kExtension.size()
        && ::strcasecmp(name.c_str() + name.size() - kExtension.size(), kExtension.data()) == 0;
}

// The group files of a folder, by name as a Windows file server lists them.
std::vector<std::string> groupFiles(const std::string &folder)
{
    std::vector<std::string> names;
    DIR *dir = ::opendir(folder.c_str());
    if (!dir)
        return names;
    while (const dirent *entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (hasGroupExtension(name))
            names.push_back(name);
    }
    ::closedir(dir);
    std::sort(names.begin(), names.end(), [](const std::string &a, const std::string &b) {
        const int order = ::strcasecmp(a.c_str(), b.c_str());
        // Names equal apart from case are ordered by their bytes, so A.group precedes a.group and
        // the order is the same on every run.
        return order != 0 ? order < 0 : a < b;
    });
    return names;
}

} // namespace

std::vector<GroupListEntry> GroupList::scan(const std::string &folderPath)
{
    std::vector<GroupListEntry> entries;
    if (folderPath.empty())
        return entries;
    const std::string folder = folderPath.back() == '/' ? folderPath : folderPath + "/";

    std::vector<std::string> paths;
    std::string order;
    const std::string orderFile = textfile::lookUp(folder + kOrderFileName);
    if (textfile::isReadableData(orderFile) && readWholeFile(orderFile, order) == FileOpenResult::Ok) {
        for (const std::string &line : textfile::splitLines(order)) {
            // Blank lines and lines starting with # name no group.
            if (line.empty() || line[0] == '#')
                continue;
            // Windows paths of other installations name nothing here.
            const std::string path = storedpath::resolve(folder, textcodec::cp932ToUtf8(line));
            if (!path.empty())
                paths.push_back(textfile::lookUp(path));
        }
    }
    std::vector<std::string> listed;
    for (const std::string &path : paths)
        listed.push_back(folded(path));
    for (const std::string &name : groupFiles(folder)) {
        const std::string path = folder + name;
        // A file already named in the order file is not added a second time.
        if (std::find(listed.begin(), listed.end(), folded(path)) == listed.end())
            paths.push_back(path);
    }

    for (const std::string &path : paths) {
        std::string bytes;
        GroupListEntry entry;
        entry.path = path;
        StoredText name;
        if (textfile::isReadableData(path) && readWholeFile(path, bytes) == FileOpenResult::Ok
            && GroupImage::readHeading(bytes, entry.formatVersion, name)) {
            entry.name = name.utf8();
            entries.push_back(std::move(entry));
        }
    }
    return entries;
}

const std::vector<GroupListEntry> &GroupList::listGroupsInFolder(const std::string &folder)
{
    // The cached list is only rebuilt for another folder, so files added to the same folder are
    // not seen until then.
    if (!m_listed || folder != m_folder) {
        m_entries = scan(folder);
        m_folder = folder;
        m_listed = true;
    }
    return m_entries;
}
