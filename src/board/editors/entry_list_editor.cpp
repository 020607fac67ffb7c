/*
 * Edits either the type palette or the typical-schedule list as one list of text and colour
 * entries with a current row. load parses the file bytes into entries, the row commands change the
 * list around m_current, and bytes formats the list back in the kind's own format.
 */
#include "board/editors/entry_list_editor.h"

#include "group/type_palette.h"
#include "group/typical_schedules.h"

#include <utility>

bool EntryListEditor::load(std::string_view bytes)
{
    m_entries.clear();
    m_hidePalette = false;
    // Types always report a whole load; only the typical list's parse can say it read just part.
    bool whole = true;
    if (m_kind == Kind::Types) {
        TypePalette palette;
        palette.parse(bytes);
        for (size_t i = 0; i < palette.names().size(); ++i)
            m_entries.push_back({ palette.names()[i], palette.colours()[i] });
        m_hidePalette = !palette.showPalette();
    } else {
        std::vector<TypicalSchedules::Entry> typicals;
        whole = TypicalSchedules::parse(bytes, typicals);
        for (auto &typical : typicals)
            m_entries.push_back({ std::move(typical.text), typical.colour });
    }
    // The first entry is current after a load, or none (-1) when the list is empty.
    m_current = m_entries.empty() ? -1 : 0;
    markSaved();
    return whole;
}

std::string EntryListEditor::bytes() const
{
    if (m_kind == Kind::Types) {
        std::vector<std::string> names;
        std::vector<uint32_t> colours;
        for (const Entry &entry : m_entries) {
            names.push_back(entry.text);
            colours.push_back(entry.colour);
        }
        TypePalette palette;
        palette.setEntries(std::move(names), std::move(colours));
        palette.setShowPalette(!m_hidePalette);
        return palette.formatted();
    }
    std::vector<TypicalSchedules::Entry> typicals;
    for (const Entry &entry : m_entries)
        typicals.push_back({ entry.text, entry.colour });
    TypicalSchedules list;
    list.setEntries(std::move(typicals));
    return list.serialized();
}

bool EntryListEditor::add(const Entry &entry)
{
    Entry added = entry;
    if (m_kind == Kind::Types) {
        // A tab or a line end in a name would split or end its line in the
        // file and turn the rest into a wrong colour or a stray line.
        for (char &c : added.text) {
            if (c == '\t' || c == '\r' || c == '\n')
                c = ' ';
        }
        if (added.text.empty())
            return false;
    }
    // Colours keep only their low 24 bits.
    added.colour &= 0xFFFFFF;
    // Inserts after the current row, or at the end when none is current. For example, with three
    // entries and row 1 current, the new one goes to 2, which becomes current.
    const int at = m_current < 0 ? int(m_entries.size()) : m_current + 1;
    m_entries.insert(m_entries.begin() + at, std::move(added));
    m_current = at;
    return true;
}

bool EntryListEditor::remove(Entry *removed)
{
    if (m_current < 0 || m_current >= int(m_entries.size()))
        return false;
    if (removed)
        *removed = m_entries[size_t(m_current)];
    m_entries.erase(m_entries.begin() + m_current);
    // Removing the last row moves the selection up one; removing the only one leaves -1.
    if (m_current >= int(m_entries.size()))
        m_current = int(m_entries.size()) - 1;
    return true;
}

bool EntryListEditor::moveUp()
{
    // Row 0 cannot move up, and an out-of-range row does nothing.
    if (m_current <= 0 || m_current >= int(m_entries.size()))
        return false;
    std::swap(m_entries[size_t(m_current)], m_entries[size_t(m_current - 1)]);
    --m_current;
    return true;
}

bool EntryListEditor::moveDown()
{
    if (m_current < 0 || m_current + 1 >= int(m_entries.size()))
        return false;
    std::swap(m_entries[size_t(m_current)], m_entries[size_t(m_current + 1)]);
    ++m_current;
    return true;
}

void EntryListEditor::setCurrent(int row)
{
    // Any row outside the list clears the selection.
    m_current = row >= 0 && row < int(m_entries.size()) ? row : -1;
}
