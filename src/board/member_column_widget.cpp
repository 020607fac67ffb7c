/*
 * Shows the member column as a list of cells, each either a member of the group or a day of the
 * month, and turns presses, drags and right clicks on it into selections and commands. It keeps
 * its own copies of the rows (m_members filled by reload from the group, m_days handed in through
 * setDays), so it must be reloaded whenever the group changes. Mouse events run through m_drag,
 * whose press, move and release return a Step that the handlers act on: select, ask for edit mode,
 * swap, rewrite or open a reference. Painting and hit tests share the geometry of indexcells.
 * Commands leave through queued signals, so the frame acts on them only after the menu or mouse
 * event has finished.
 */
#include "board/member_column_widget.h"

#include "board/members/member_commands.h"
#include "board/model/day_geometry.h"
#include "board/qt/qt_strings.h"
#include "board/view/index_cell_painter_qt.h"
#include "group/c_group.h"
#include "platform/prompter.h"
#include "res/member_menu.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <algorithm>

namespace {

constexpr int kMessageDragNeedsEditMode = 23;

QColor fromColorRef(uint32_t colour)
{
    // The COLORREF layout 0x00BBGGRR keeps red in the low byte, so the channels are read in
    // reverse order of their bytes.
    return QColor(int(colour & 0xFF), int((colour >> 8) & 0xFF), int((colour >> 16) & 0xFF));
}

uint32_t toColorRef(const QColor &colour)
{
    return uint32_t(colour.red()) | uint32_t(colour.green()) << 8 | uint32_t(colour.blue()) << 16;
}

QRect toQRect(const BoardRect &rect)
{
    return QRect(rect.left, rect.top, rect.width(), rect.height());
}

} // namespace

MemberIndexColumn::MemberIndexColumn(QWidget *parent)
    : QWidget(parent)
{
    // paintEvent fills its whole update area with the button colour first, so Qt need not clear
    // the background.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Applying the default settings here sets up m_font and a usable row height before the first
    // paint.
    setSettings(m_settings);
}

void MemberIndexColumn::setSettings(const BoardSettings &settings)
{
    m_settings = settings;
    // A damaged setting must not divide by zero.
    m_settings.rowHeight = DayGeometry(m_settings).rowHeight();
    QFont font = QWidget::font();
    // An empty font name keeps the widget's own family, and only the size is changed.
    if (!m_settings.font.empty())
        font.setFamilies({ qs(m_settings.font) });
    if (m_settings.autoFontSize)
        font.setPixelSize(DayGeometry(m_settings).indexFontPixels());
    else
        font.setPointSize(std::max(1, m_settings.indexSize));
    m_font = font;
    // The size hint depends on vertWidth and rowHeight, so the layout is told to ask for it again.
    updateGeometry();
    update();
}

void MemberIndexColumn::setGroup(CGroup *group)
{
    m_group = group;
    reload();
}

void MemberIndexColumn::reload()
{
    // Row indices may change with the reread group, so a drag in progress is dropped rather than
    // carried over.
    m_drag.cancel();
    unsetCursor();
    m_members.clear();
    m_selectedMember = -1;
    if (m_group) {
        m_members.reserve(m_group->members().size());
        for (const GroupMember &member : m_group->members())
            m_members.push_back({ qs(member.displayName()), member.isReference() });
        m_selectedMember = m_group->selected();
    }
    update();
}

void MemberIndexColumn::setMode(Mode mode)
{
    if (mode == m_mode)
        return;
    m_drag.cancel();
    unsetCursor();
    m_mode = mode;
    update();
}

void MemberIndexColumn::setDays(const std::vector<MonthDays::Day> &days, int selectedRow)
{
    m_days.clear();
    m_days.reserve(days.size());
    for (const MonthDays::Day &day : days)
        m_days.push_back({ qs(day.label), day.tone });
    // A row outside the list, such as -1 or one past the last day, means no selected day.
    m_selectedDay = selectedRow >= 0 && selectedRow < int(m_days.size()) ? selectedRow : -1;
    update();
}

void MemberIndexColumn::setSelectedDay(int row)
{
    const int previous = m_selectedDay;
    m_selectedDay = row >= 0 && row < int(m_days.size()) ? row : -1;
    // In the list mode the day rows are not shown, so only the stored index changes.
    if (m_mode == Mode::Days) {
        updateRow(previous);
        updateRow(m_selectedDay);
    }
}

int MemberIndexColumn::rowCount() const
{
    return m_mode == Mode::Members ? int(m_members.size()) : int(m_days.size());
}

int MemberIndexColumn::selectedRow() const
{
    if (m_mode == Mode::Days)
        return m_selectedDay;
    // While a drag has moved, the highlighted row follows the dragged member instead of the stored
    // selection.
    return m_drag.hasMoved() ? m_drag.currentRow() : m_selectedMember;
}

QString MemberIndexColumn::cellText(int row) const
{
    if (row < 0 || row >= rowCount())
        return {};
    if (m_mode == Mode::Days)
        return m_days[size_t(row)].label;
    // The member is found through m_drag.memberAt, the same lookup that painting uses, so the text
    // matches the painted name.
    return m_members[size_t(m_drag.memberAt(row))].name;
}

BoardRect MemberIndexColumn::cellGeometry(int row) const
{
    return indexcells::cellRect(row, width(), m_settings.rowHeight, m_offset);
}

QRect MemberIndexColumn::cellRect(int row) const
{
    return toQRect(cellGeometry(row));
}

QRect MemberIndexColumn::referenceIconRect(int row) const
{
    return toQRect(indexcells::iconRect(cellGeometry(row), false));
}

int MemberIndexColumn::rowAt(int y) const
{
    // Widget y plus the offset gives content y; callers treat a negative row as a point with no
    // row under it.
    return DayGeometry(m_settings).rowOfY(y + m_offset, rowCount());
}

void MemberIndexColumn::updateRow(int row)
{
    if (row < 0 || row >= rowCount())
        return;
    // The selected cell's edge reaches two pixels into the row above.
    update(cellRect(row).adjusted(0, -indexcells::kSelectedEdgeRaise, 0, 0));
}

QSize MemberIndexColumn::sizeHint() const
{
    // The hint is at least one row tall: 5 members at rowHeight 30 ask for 150 pixels, and an
    // empty list asks for 30.
    return QSize(m_settings.vertWidth, m_settings.rowHeight * std::max(rowCount(), 1));
}

QSize MemberIndexColumn::minimumSizeHint() const
{
    return QSize(10, m_settings.rowHeight);
}

void MemberIndexColumn::setVerticalOffset(int offset)
{
    if (offset == m_offset)
        return;
    // Scrolling down from offset 0 to 30 gives delta -30, moving the painted pixels up by 30 so
    // only the exposed strip is repainted.
    const int delta = m_offset - offset;
    m_offset = offset;
    // Only the rows that come into sight are painted.
    if (std::abs(delta) < height())
        scroll(0, delta);
    else
        update();
}

void MemberIndexColumn::selectMember(int row)
{
    const int previous = m_selectedMember;
    m_selectedMember = row;
    // The group's selection is set before memberSelected is emitted, so receivers can read it from
    // the group.
    if (m_group)
        m_group->select(row);
    updateRow(previous);
    updateRow(row);
    emit memberSelected(row);
}

// Painting

void MemberIndexColumn::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    const QRect area = event->rect();
    painter.fillRect(area, palette().color(QPalette::Button));
    const int count = rowCount();
    if (count == 0)
        return;
    const int rowHeight = m_settings.rowHeight;
    // Only the rows in the update region; one more below for the two pixels
    // the selected cell's edge reaches upwards.
    const int first = std::max(0, (area.top() + m_offset) / rowHeight);
    const int last
        = std::min(count - 1, (area.bottom() + indexcells::kSelectedEdgeRaise + m_offset) / rowHeight);
    painter.setFont(m_font);
    const int selected = selectedRow();
    for (int row = first; row <= last; ++row) {
        // Skipped here and drawn after the loop, so neighbours cannot paint over its raised edge.
        if (row == selected)
            continue;
        if (m_mode == Mode::Members)
            paintMemberCell(painter, row);
        else
            paintDayCell(painter, row);
    }
    // The selected cell last, so that its raised top stays on top.
    if (selected >= first && selected <= last) {
        if (m_mode == Mode::Members)
            paintMemberCell(painter, selected);
        else
            paintDayCell(painter, selected);
    }
}

void MemberIndexColumn::paintMemberCell(QPainter &painter, int row)
{
    // The row goes through the drag's mapping, so a member being dragged is drawn in its new place
    // before the order is written.
    const MemberCell &member = m_members[size_t(m_drag.memberAt(row))];
    IndexCellPainter(palette(), m_settings.stripe)
        .paintMemberCell(
            painter, cellGeometry(row), row, member.name, member.reference, row == selectedRow());
}

void MemberIndexColumn::paintDayCell(QPainter &painter, int row)
{
    const DayCell &day = m_days[size_t(row)];
    // The palette's text colour is turned into a COLORREF for MonthDays::colourOf, and its result
    // back into a QColor.
    const QColor colour
        = fromColorRef(MonthDays::colourOf(day.tone, toColorRef(palette().color(QPalette::ButtonText))));
    IndexCellPainter(palette(), m_settings.stripe)
        .paintDayCell(painter, cellGeometry(row), row, day.label, colour, row == m_selectedDay);
}

// Mouse

void MemberIndexColumn::mousePressEvent(QMouseEvent *event)
{
    const QPoint at = event->position().toPoint();
    const int row = rowAt(at.y());
    if (m_mode == Mode::Days) {
        // Only a left press on an existing day selects it; presses below the last day do nothing.
        if (event->button() == Qt::LeftButton && row >= 0) {
            setSelectedDay(row);
            emit dayClicked(row);
        }
        return;
    }
    if (event->button() == Qt::RightButton) {
        // The menu acts on the member under the click.
        if (row >= 0 && !m_drag.isArmed())
            selectMember(row);
        return;
    }
    if (event->button() != Qt::LeftButton)
        return;
    // A press counts as on the icon only for a reference member and only inside its unselected
    // icon square.
    const bool onIcon = row >= 0 && m_members[size_t(row)].reference
        && indexcells::isOnIcon(cellGeometry(row), at.x(), at.y());
    // Any step other than Select leaves the selection as it is, so the member list is not reread
    // while a press arms a drag.
    if (m_drag.press(row, rowCount(), onIcon).step == MemberDrag::Step::Select)
        selectMember(row);
}

void MemberIndexColumn::mouseMoveEvent(QMouseEvent *event)
{
    // Moves with the left button up, or in the day mode, never reach the drag.
    if (m_mode != Mode::Members || !(event->buttons() & Qt::LeftButton))
        return;
    const bool editMode = m_group && m_group->isInEditMode();
    const MemberDrag::Result result = m_drag.move(rowAt(event->position().toPoint().y()), editMode);
    switch (result.step) {
    case MemberDrag::Step::AskEditMode:
        askForEditMode();
        break;
    case MemberDrag::Step::Swap:
        setCursor(Qt::SizeAllCursor);
        // Both rows whose members traded places are repainted, including the two pixels above
        // each.
        updateRow(result.other);
        updateRow(result.row);
        break;
    default:
        break;
    }
}

void MemberIndexColumn::mouseReleaseEvent(QMouseEvent *event)
{
    if (m_mode != Mode::Members || event->button() != Qt::LeftButton)
        return;
    // The move cursor set during a swap is cleared however the release ends.
    unsetCursor();
    const bool editMode = m_group && m_group->isInEditMode();
    const MemberDrag::Result result = m_drag.release(editMode);
    switch (result.step) {
    case MemberDrag::Step::Rewrite:
        rewrite(result.order);
        break;
    case MemberDrag::Step::OpenReference:
        // Posted rather than emitted, so the frame opens the other group only after this mouse
        // event has returned.
        post(res::Command::OpenReferencedGroup, result.row, false);
        break;
    default:
        // Any other outcome redraws the whole column, which clears what a cancelled drag had
        // shown.
        update();
        break;
    }
}

void MemberIndexColumn::askForEditMode()
{
    // The drag has ended; once in edit mode the user drags again.
    unsetCursor();
    // Message 23 is shown before edit mode is entered, so the user reads why the drag stopped.
    Prompter::current().showMessage(kMessageDragNeedsEditMode, PromptIcon::Information);
    if (!m_group)
        return;
    m_group->enterEditMode(true);
    // Entering re-reads the group, and a refused attempt may have found it
    // changed or damaged: the rows are taken from it again either way.
    reload();
    emit groupChanged();
}

void MemberIndexColumn::rewrite(const std::vector<int> &order)
{
    if (m_group) {
        // A failed write has been reported and the old order kept.
        m_group->reorder(order);
    }
    // Rereading the group picks up both the new order and the selection the group kept.
    reload();
    emit groupChanged();
    // The selection is announced again because its row may have moved with the reorder.
    emit memberSelected(m_selectedMember);
}

// The member menu

void MemberIndexColumn::contextMenuEvent(QContextMenuEvent *event)
{
    if (m_mode != Mode::Members || !m_group || m_drag.isArmed())
        return;
    // A menu opened from the keyboard acts on the selected member instead of the row under the
    // mouse.
    const int row = event->reason() == QContextMenuEvent::Mouse ? rowAt(event->pos().y()) : m_selectedMember;
    QMenu *menu = createContextMenu(row, this);
    menu->exec(event->globalPos());
    // exec blocks until the menu closes, so the menu can be deleted straight after it.
    delete menu;
}

void MemberIndexColumn::post(res::Command command, int row, bool insert)
{
    // Carried out once the menu or the mouse press is over.
    QMetaObject::invokeMethod(
        this,
        [this, command, row, insert] {
            if (insert)
                emit insertRequested(command, row);
            else
                emit commandRequested(command);
        },
        Qt::QueuedConnection);
}

QMenu *MemberIndexColumn::createContextMenu(int row, QWidget *parent)
{
    // The caller owns the returned menu and must delete it, as contextMenuEvent does.
    auto *menu = new QMenu(parent);
    const bool onMember = m_mode == Mode::Members && row >= 0 && row < int(m_members.size());
    // The entries act on the selected member: the one under the click.
    if (onMember && row != m_selectedMember)
        selectMember(row);
    // The lambda takes itself as a parameter so it can recurse into submenus, which a lambda
    // cannot do by name.
    const auto fill = [&](QMenu *target, const std::vector<res::MenuItem> &items, const auto &self) -> void {
        for (const res::MenuItem &item : items) {
            if (!item.children.empty()) {
                QMenu *sub = target->addMenu(qs(item.text));
                self(sub, item.children, self);
                continue;
            }
            if (item.text.empty()) {
                target->addSeparator();
                continue;
            }
            QAction *action = target->addAction(qs(item.text));
            const res::Command command = item.command;
            const bool insert = command == res::Command::AddMember || command == res::Command::AddReference;
            // Entries with the None command stay disabled; the About entry of the extension is
            // enabled even without a group.
            bool enabled = false;
            if (command == res::Command::ExtensionAbout)
                enabled = true;
            else if (command != res::Command::None && m_group)
                enabled = (insert || command == res::Command::SortMembers || onMember)
                    && membercommands::isEnabled(command, *m_group);
            action->setEnabled(enabled);
            connect(action, &QAction::triggered, this,
                [this, command, row, insert, onMember] { post(command, onMember ? row : -1, insert); });
        }
    };
    fill(menu, res::memberContextMenu(m_extensionInstalled), fill);
    return menu;
}
