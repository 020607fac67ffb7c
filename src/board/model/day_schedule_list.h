#pragma once

#include "board/model/board_rect.h"
#include "board/model/schedule_item.h"
#include "storage/schedule_record.h"

#include <memory>
#include <string>
#include <vector>

class ItemPlacer;
class DayScheduleList;

// What a hit test found: an item of a list, an end of the selected bar of a
// list, or nothing.
struct ScheduleHit {
    static constexpr int kNothing = -1;
    static constexpr int kStartEnd = -2; // within 5 pixels of the selected bar's left end
    static constexpr int kEndEnd = -3; // within 5 pixels of its right end

    DayScheduleList *list = nullptr;
    int index = kNothing; // an item index >= 0, or one of the values above

    bool operator==(const ScheduleHit &) const = default;
    bool isItem() const { return list && index >= 0; }
    bool isEnd() const { return list && (index == kStartEnd || index == kEndEnd); }
};

// The schedules of the displayed month as the board shows them: one item per
// current record in file order, the selection, the bars pinned in front of
// or behind the others, and one child list per member of the group that is a
// reference to a member of another group (its items are placed in that
// member's row).
//
// Drawing order: the back list, then every unpinned item in array order,
// then the front list, then each child list in the same way. Hit testing
// searches the other way round, so what is drawn on top is found first.
class DayScheduleList {
public:
    DayScheduleList() = default;
    explicit DayScheduleList(std::vector<ScheduleItem> items);
    DayScheduleList(const DayScheduleList &) = delete;
    DayScheduleList &operator=(const DayScheduleList &) = delete;

    // Replaces every item (selection, pins and child lists go too).
    void load(std::vector<ScheduleItem> items);
    // Adds an item at the end; returns its index.
    int append(ScheduleRecord record);

    int count() const { return static_cast<int>(m_items.size()); }
    const std::vector<ScheduleItem> &items() const { return m_items; }
    ScheduleItem &item(int index) { return m_items[index]; }
    const ScheduleItem &item(int index) const { return m_items[index]; }
    bool isValidIndex(int index) const { return index >= 0 && index < count(); }

    // Places every item of this list (not of its children).
    void placeAll(const ItemPlacer &placer);
    void place(int index, const ItemPlacer &placer);

    // The selected item, -1 for none.
    int selection() const { return m_selection; }
    void select(int index);
    // Clears the selection here and in every child list.
    void clearSelections();
    const ScheduleItem *selectedItem() const;

    // Pinning removes the item from both lists, then appends it to the front
    // list, or puts it at the head of the back list.
    void pinToFront(int index);
    void pinToBack(int index);
    const std::vector<int> &frontList() const { return m_front; }
    const std::vector<int> &backList() const { return m_back; }

    // The selection and the pins by the file indexes of their records: what
    // a reload of the same month keeps after an edit of the board.
    struct Arrangement {
        int selected = -1;
        std::vector<int> front;
        std::vector<int> back;
    };
    Arrangement arrangement() const;
    // Selects and pins again what the arrangement names (records that are
    // gone are skipped); the record at replacedIndex is now the one at
    // replacementIndex (a move or a time change wrote a new version of it).
    void arrange(const Arrangement &kept, int replacedIndex = -1, int replacementIndex = -1);

    // Item indices of this list in drawing order (not of the children).
    const std::vector<int> &drawOrder() const;

    // Child lists, one per reference member: the row they are placed in is
    // the referring member's, the code their records carry the referenced
    // member's.
    DayScheduleList &addChild(int memberRow, StoredText referencedCode, std::vector<ScheduleRecord> records);
    int childCount() const { return static_cast<int>(m_children.size()); }
    DayScheduleList &child(int i) { return *m_children[i]; }
    const DayScheduleList &child(int i) const { return *m_children[i]; }
    int memberRow() const { return m_memberRow; }
    const StoredText &referencedCode() const { return m_referencedCode; }

    // The hit at a content point: the ends of the selected bar first, then
    // the items in the reverse of the drawing order, then the child lists.
    ScheduleHit hitTest(int x, int y);

    // Set after every change; the frame refreshes the windows that depend on
    // the board and clears it.
    bool isDirty() const { return m_dirty; }
    void setDirty() { m_dirty = true; }
    void clearDirty() { m_dirty = false; }

private:
    void unpin(int index);
    void changedOrder() { m_orderValid = false; }

    std::vector<ScheduleItem> m_items;
    int m_selection = -1;
    std::vector<int> m_front;
    std::vector<int> m_back;
    std::vector<std::unique_ptr<DayScheduleList>> m_children;
    int m_memberRow = -1;
    StoredText m_referencedCode;
    bool m_dirty = false;
    mutable std::vector<int> m_order;
    mutable bool m_orderValid = false;
};
