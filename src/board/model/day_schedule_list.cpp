/*
 * Holds one list's schedule items together with the selection, the front and back pin lists of
 * item indices, and child lists. Every mutating call sets the dirty flag. drawOrder() caches its
 * result until changedOrder() invalidates it, and hitTest() walks the same layers in reverse.
 * arrangement() records the selection and pins by file index so that arrange() can restore them
 * after load() rebuilds the items.
 */
#include "board/model/day_schedule_list.h"

#include <unordered_map>

#include "board/model/item_placer.h"

#include <algorithm>

namespace {

// The grab margin around the ends of the selected bar.
constexpr int kEndMargin = 5;

} // namespace

DayScheduleList::DayScheduleList(std::vector<ScheduleItem> items)
{
    load(std::move(items));
}

void DayScheduleList::load(std::vector<ScheduleItem> items)
{
    m_items = std::move(items);
    // Each item's listIndex is set to its position, which is what drawOrder() and arrange() use.
    for (size_t i = 0; i < m_items.size(); ++i) {
        // Items may come from another list: its selection and pins stay there.
        m_items[i].listIndex = static_cast<int>(i);
        m_items[i].selected = false;
        m_items[i].pinned = false;
    }
    // The pin lists and selection hold indices into the old items, so they are cleared with them.
    m_selection = -1;
    m_front.clear();
    m_back.clear();
    m_children.clear();
    // The cached draw order is invalidated so the next drawOrder() rebuilds it.
    changedOrder();
    setDirty();
}

int DayScheduleList::append(ScheduleRecord record)
{
    ScheduleItem item(record);
    // count() before the push is the new item's index.
    item.listIndex = count();
    m_items.push_back(std::move(item));
    changedOrder();
    setDirty();
    return count() - 1;
}

void DayScheduleList::placeAll(const ItemPlacer &placer)
{
    // Child lists are not placed here, so callers place each child with its own placer.
    for (ScheduleItem &item : m_items)
        placer.place(item);
    setDirty();
}

void DayScheduleList::place(int index, const ItemPlacer &placer)
{
    if (!isValidIndex(index))
        return;
    placer.place(m_items[index]);
    setDirty();
}

void DayScheduleList::select(int index)
{
    // The old item's flag is cleared first so at most one item of this list is marked selected.
    if (isValidIndex(m_selection))
        m_items[m_selection].selected = false;
    // Any invalid index, including -1, clears the selection.
    m_selection = isValidIndex(index) ? index : -1;
    if (m_selection >= 0)
        m_items[m_selection].selected = true;
    setDirty();
}

void DayScheduleList::clearSelections()
{
    select(-1);
    for (auto &child : m_children)
        child->clearSelections();
}

const ScheduleItem *DayScheduleList::selectedItem() const
{
    return isValidIndex(m_selection) ? &m_items[m_selection] : nullptr;
}

void DayScheduleList::unpin(int index)
{
    // Removing from both lists keeps an item in at most one of them, and never twice.
    std::erase(m_front, index);
    std::erase(m_back, index);
}

void DayScheduleList::pinToFront(int index)
{
    if (!isValidIndex(index))
        return;
    // Pinning an already-front item moves it to the end of the front list, which puts it on top.
    unpin(index);
    m_front.push_back(index);
    m_items[index].pinned = true;
    changedOrder();
    setDirty();
}

void DayScheduleList::pinToBack(int index)
{
    if (!isValidIndex(index))
        return;
    unpin(index);
    // The head of the back list is drawn first, so the newest back pin lies lowest.
    m_back.insert(m_back.begin(), index);
    m_items[index].pinned = true;
    changedOrder();
    setDirty();
}

DayScheduleList::Arrangement DayScheduleList::arrangement() const
{
    Arrangement kept;
    // File indexes survive a reload, while list indexes can shift when records come and go.
    const auto fileIndex = [this](int index) { return m_items[index].fileIndex(); };
    if (isValidIndex(m_selection))
        kept.selected = fileIndex(m_selection);
    for (int index : m_front)
        kept.front.push_back(fileIndex(index));
    for (int index : m_back)
        kept.back.push_back(fileIndex(index));
    return kept;
}

void DayScheduleList::arrange(const Arrangement &kept, int replacedIndex, int replacementIndex)
{
    std::unordered_map<int, int> byFileIndex;
    for (const ScheduleItem &item : m_items)
        byFileIndex.emplace(item.fileIndex(), item.listIndex);
    const auto itemOf = [&](int fileIndex) {
        if (fileIndex == replacedIndex)
            fileIndex = replacementIndex;
        const auto found = byFileIndex.find(fileIndex);
        // A record that is gone yields -1, which pinToFront() and pinToBack() ignore and which
        // makes select() clear the selection.
        return found == byFileIndex.end() ? -1 : found->second;
    };
    for (int fileIndex : kept.front)
        pinToFront(itemOf(fileIndex));
    // pinToBack puts each at the head: the last of the back list goes first.
    for (auto it = kept.back.rbegin(); it != kept.back.rend(); ++it)
        pinToBack(itemOf(*it));
    // A kept selection of -1 leaves the current selection untouched.
    if (kept.selected >= 0)
        select(itemOf(kept.selected));
}

const std::vector<int> &DayScheduleList::drawOrder() const
{
    if (m_orderValid)
        return m_order;
    m_order.clear();
    m_order.reserve(m_items.size());
    // Example: with items 0 to 3, back [2] and front [0], the order is 2, 1, 3, 0.
    m_order.insert(m_order.end(), m_back.begin(), m_back.end());
    for (const ScheduleItem &item : m_items) {
        // This relies on the pinned flags matching the pin lists, which the pin calls and load()
        // keep in step.
        if (!item.pinned)
            m_order.push_back(item.listIndex);
    }
    m_order.insert(m_order.end(), m_front.begin(), m_front.end());
    m_orderValid = true;
    return m_order;
}

DayScheduleList &DayScheduleList::addChild(
    int memberRow, StoredText referencedCode, std::vector<ScheduleRecord> records)
{
    // The child's constructor runs load(), so its items start unselected and unpinned.
    auto child = std::make_unique<DayScheduleList>(itemsOf(records));
    child->m_memberRow = memberRow;
    child->m_referencedCode = std::move(referencedCode);
    m_children.push_back(std::move(child));
    setDirty();
    // The child is owned through a unique_ptr, so this reference stays valid when m_children
    // grows, until load() clears the children.
    return *m_children.back();
}

ScheduleHit DayScheduleList::hitTest(int x, int y)
{
    if (const ScheduleItem *selected = selectedItem(); selected && selected->visible) {
        const BoardRect &bar = selected->bar;
        // The test area is widened by kEndMargin on each side so an end can be grabbed just
        // outside the bar.
        const BoardRect widened { bar.left - kEndMargin, bar.top, bar.right + kEndMargin, bar.bottom };
        if (widened.contains(x, y)) {
            // With bar.left 100, x from 96 to 104 grabs the start. On a narrow bar where both ends
            // qualify, the start wins.
            if (bar.left - kEndMargin < x && x < bar.left + kEndMargin)
                return { this, ScheduleHit::kStartEnd };
            if (bar.right - kEndMargin < x && x < bar.right + kEndMargin)
                return { this, ScheduleHit::kEndEnd };
        }
    }
    const auto hits = [&](int index) {
        const ScheduleItem &item = m_items[index];
        return item.visible && item.bar.contains(x, y);
    };
    // The last front pin is drawn on top, so it is tested first.
    for (auto it = m_front.rbegin(); it != m_front.rend(); ++it) {
        if (hits(*it))
            return { this, *it };
    }
    // Unpinned items are tested from the end of the array, since later items are drawn over
    // earlier ones.
    for (int i = count() - 1; i >= 0; --i) {
        if (!m_items[i].pinned && hits(i))
            return { this, i };
    }
    for (auto it = m_back.rbegin(); it != m_back.rend(); ++it) {
        if (hits(*it))
            return { this, *it };
    }
    // Child lists are searched in order, and the first one reporting a list wins.
    for (auto &child : m_children) {
        const ScheduleHit hit = child->hitTest(x, y);
        if (hit.list)
            return hit;
    }
    // An empty hit has a null list and kNothing.
    return {};
}
