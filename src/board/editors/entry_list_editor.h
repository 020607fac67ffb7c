#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The list the type-colour and typical-schedule editor works on: named
// colours (a type file) or texts with a colour (a typical-schedule file).
// Both have the same edits: add the entry of the edit fields below the
// current one, take the current one out into the edit fields, move it up or
// down. The list knows whether it differs from what was last read or saved.
class EntryListEditor {
public:
    enum class Kind { Types, Typicals };

    struct Entry {
        std::string text;
        uint32_t colour = 0;
        bool operator==(const Entry &) const = default;
    };

    explicit EntryListEditor(Kind kind)
        : m_kind(kind)
    {
    }

    Kind kind() const { return m_kind; }

    // Replaces the list with a file's bytes (empty bytes: an empty list).
    // False when the bytes end inside a typical entry; the entries before it
    // are kept. Either way the list counts as unchanged afterwards.
    bool load(std::string_view bytes);
    // The file's bytes for the list as it stands.
    std::string bytes() const;
    // After the bytes were written: the list counts as unchanged.
    void markSaved() { m_saved = current(); }
    bool isModified() const { return current() != m_saved; }

    // Inserts after the current entry (at the end when there is none) and
    // makes the new one current. A type needs a name; an empty one is
    // refused. A typical schedule may have an empty text (a gap in the
    // picker).
    bool add(const Entry &entry);
    // Takes the current entry out; the next one (or the new last one)
    // becomes current. False when there is none.
    bool remove(Entry *removed = nullptr);
    bool moveUp();
    bool moveDown();

    void setCurrent(int row);
    int currentRow() const { return m_current; }
    const std::vector<Entry> &entries() const { return m_entries; }

    // Types only: the file says "nopalette".
    bool hidesPalette() const { return m_hidePalette; }
    void setHidesPalette(bool hide) { m_hidePalette = hide; }

private:
    struct State {
        std::vector<Entry> entries;
        bool hidePalette = false;
        bool operator==(const State &) const = default;
    };
    State current() const { return { m_entries, m_hidePalette }; }

    Kind m_kind;
    std::vector<Entry> m_entries;
    bool m_hidePalette = false;
    int m_current = -1;
    State m_saved;
};
