/*
 * Loads and saves the binary list of typical schedules through ArchiveReader and ArchiveWriter.
 * loadTypicals remembers the path, refuses files that are not regular data, and hands the bytes to
 * parse. serialized writes the count followed by each text and colour, the layout parse expects,
 * and saveTypicals stores it through replaceContents.
 */
#include "group/typical_schedules.h"

#include "group/text_file.h"
#include "platform/deny_write_file.h"
#include "platform/prompter.h"
#include "res/format.h"
#include "res/group_texts.h"
#include "storage/archive.h"

#include <algorithm>

namespace {
constexpr int kMessageWriteFailed = 7;
// A one-byte empty text and the colour.
constexpr size_t kSmallestEntry = 1 + 4;
} // namespace

bool TypicalSchedules::parse(std::string_view bytes, std::vector<Entry> &entries)
{
    entries.clear();
    // Zero bytes means an empty list, not a missing count.
    if (bytes.empty())
        return true;
    ArchiveReader in(bytes);
    uint32_t count = 0;
    if (!in.readUInt32(count))
        return false;
    // The reservation is capped by how many smallest entries the remaining bytes could hold. A
    // count of 1000000 with 50 bytes left reserves only 10.
    entries.reserve(std::min<size_t>(count, in.remaining() / kSmallestEntry));
    for (uint32_t i = 0; i < count; ++i) {
        Entry entry;
        // Parsing stops at the first entry that runs past the end; the earlier entries stay in the
        // vector.
        if (!in.readText(entry.text) || !in.readUInt32(entry.colour))
            return false;
        entries.push_back(std::move(entry));
    }
    return true;
}

std::string TypicalSchedules::serialized() const
{
    ArchiveWriter out;
    out.writeUInt32(static_cast<uint32_t>(m_entries.size()));
    for (const Entry &entry : m_entries) {
        out.writeText(entry.text);
        out.writeUInt32(entry.colour);
    }
    return out.take();
}

bool TypicalSchedules::loadTypicals(const std::string &path)
{
    m_entries.clear();
    m_path = path;
    std::string bytes;
    if (path.empty() || !textfile::isReadableData(path) || readWholeFile(path, bytes) != FileOpenResult::Ok)
        return false;
    // On failure m_entries still holds the entries read before the cut, and the message names the
    // path.
    if (parse(bytes, m_entries))
        return true;
    Prompter::current().show(
        res::format(res::text::typicalsDamaged, path.c_str()), PromptIcon::Exclamation, PromptButtons::Ok);
    return false;
}

bool TypicalSchedules::saveTypicals(const std::string &path) const
{
    if (textfile::replaceContents(path, serialized()))
        return true;
    Prompter::current().showMessage(kMessageWriteFailed, PromptIcon::Stop);
    return false;
}

int TypicalSchedules::lastNonEmpty() const
{
    for (size_t i = m_entries.size(); i-- > 0;) {
        if (!m_entries[i].text.empty())
            return static_cast<int>(i);
    }
    return -1;
}
