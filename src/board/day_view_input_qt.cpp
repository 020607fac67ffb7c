// The day view's keyboard and mouse: scrolling keys, keyboard editing,
// selection by click, and the drags that move, copy, resize, carry or paste
// a bar and become a record through ScheduleEdit.
#include "board/day_view_widget.h"

#include "board/edit/key_edit.h"
#include "group/member_restrictions.h"
#include "res/clipboard_texts.h"
#include "res/edit_texts.h"

#include <QCursor>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>

#include <algorithm>
#include <utility>

void DayView::keyPressEvent(QKeyEvent *event)
{
    using Action = DayScroll::Action;
    const bool control = event->modifiers() & Qt::ControlModifier;
    // While a drag is active, Escape abandons it unwritten. A Ctrl press goes to the drag machine,
    // and only when setCtrl reports a change is the bar redrawn at the last mouse point, with no
    // mouse move needed.
    if (m_drag.isActive()) {
        if (event->key() == Qt::Key_Escape) {
            cancelDrag();
            event->accept();
            return;
        }
        if (event->key() == Qt::Key_Control && m_drag.setCtrl(true)) {
            dragTo(m_dragPoint);
            event->accept();
            return;
        }
    }
    // Shift moves the selected schedule, Alt changes its end, by one snap step.
    const bool shift = event->modifiers() & Qt::ShiftModifier;
    const bool alt = event->modifiers() & Qt::AltModifier;
    // Keyboard editing needs an editor, no drag, no member-edit panel and a valid selection.
    // Without them, Shift or Alt with an arrow falls through to plain scrolling.
    if ((shift || alt) && (event->key() == Qt::Key_Left || event->key() == Qt::Key_Right) && m_editor
        && !m_drag.isActive() && !m_editPanelShown
        && m_board.list().isValidIndex(m_board.list().selection())) {
        const int index = m_board.list().selection();
        const ScheduleItem &item = m_board.list().item(index);
        const int duration = item.durationMinutes();
        const BoardSettings &settings = m_board.settings();
        // KeyEdit turns the arrow into an edit of the same form as a drag's: -1 for left, +1 for
        // right, snapped by ByFive and ByFiveEx. finishDrag then writes it as it would a drag,
        // with confirmation at its default.
        finishDrag(KeyEdit::edit(index, item.row, item.startMinute, item.endMinute, duration, alt,
            event->key() == Qt::Key_Left ? -1 : 1, settings.byFive, settings.byFiveEx));
        event->accept();
        return;
    }
    switch (event->key()) {
    case Qt::Key_Up:
        scrollBy(Action::LineUp);
        break;
    case Qt::Key_Down:
        scrollBy(Action::LineDown);
        break;
    case Qt::Key_Left:
        scrollBy(Action::LineLeft);
        break;
    case Qt::Key_Right:
        scrollBy(Action::LineRight);
        break;
    case Qt::Key_PageUp:
        scrollBy(Action::PageUp);
        break;
    case Qt::Key_PageDown:
        scrollBy(Action::PageDown);
        break;
    case Qt::Key_Home:
        scrollBy(control ? Action::Top : Action::Home);
        break;
    case Qt::Key_End:
        scrollBy(control ? Action::Bottom : Action::End);
        break;
    default:
        // Other keys go to the scroll area and are not accepted here.
        QAbstractScrollArea::keyPressEvent(event);
        return;
    }
    event->accept();
}

void DayView::mousePressEvent(QMouseEvent *event)
{
    // When pressRight does not take the press, it falls through and, not being a left press, goes
    // to the scroll area.
    if (event->button() == Qt::RightButton && pressRight(event))
        return;
    if (event->button() != Qt::LeftButton) {
        QAbstractScrollArea::mousePressEvent(event);
        return;
    }
    // The !m_rightDrag test means a left press during a right drag is not swallowed. Since a drag
    // is active, it only selects below.
    if (m_drag.isActive() && m_drag.isDragging() && !m_rightDrag) {
        // A bar carried by "start copy" or "start move" is dropped by the
        // next release; the press itself does nothing.
        event->accept();
        return;
    }
    // Focus is taken before the panel check, so keys reach the view even when the click selects
    // nothing.
    setFocus(Qt::MouseFocusReason);
    // Under the member-edit panel the bars are not shown, so not chosen.
    if (m_editPanelShown)
        return;
    const QPoint p = event->position().toPoint();
    // Client coordinates plus the scroll offsets give board coordinates, which every hit test and
    // the drag machine use.
    const int x = p.x() + m_shownX;
    const int y = p.y() + m_shownY;

    // Only the group's own schedules are edited here; those of reference
    // members belong to other groups and are only selected.
    if (m_editor && !m_drag.isActive() && m_board.mode() != BoardMode::Calendar) {
        // Options are set anew on each press, so the drag uses the current geometry, row count,
        // snap settings and mode.
        m_drag.setOptions(dragOptions());
        DayScheduleList &list = m_board.list();
        const ScheduleHit hit = m_board.hitTest(x, y);
        // For an end hit, the item comes from the current selection, not from hit.index. hit.index
        // only tells whether the end is kStartEnd or the other end.
        if (hit.list == &list && hit.isEnd()) {
            const ScheduleItem &item = list.item(list.selection());
            m_drag.pressEnd(x, hit.index == ScheduleHit::kStartEnd, list.selection(), item.bar,
                item.startMinute, item.endMinute);
        } else if (hit.list == &list && hit.isItem()) {
            const ScheduleItem &item = list.item(hit.index);
            const int duration = item.durationMinutes();
            m_drag.pressBar(x, y, hit.index, item.bar, item.startMinute, duration,
                event->modifiers() & Qt::ControlModifier);
        } else if (!hit.list && m_board.hasGroup()) {
            m_drag.pressBackground(x, y);
        }
        m_dragPoint = p;
        // The drag machine's bar is painted at once, so the press shows before any move.
        repaintDrag(m_drag.shownBar());
        updateCursor(p);
    }
    // Selection by click runs for every left press that gets this far, editable or not, and
    // repaints whatever area it returns.
    repaintContent(m_board.selectByClick(x, y));
    event->accept();
    emit selectionChanged();
}

// The right button: the pasted schedule's menu, or a bar taken to be dropped
// through a menu. False when the press is left to the scroll area.
bool DayView::pressRight(QMouseEvent *event)
{
    // While a pasted schedule is in hand, any right press opens a one-item menu. Choosing the item
    // cancels the paste; closing the menu keeps it, and focusOutEvent lets the popup's focus loss
    // pass.
    if (m_pasted) {
        // The pasted schedule can only be dropped or given up.
        event->accept();
        QMenu menu(this);
        QAction *cancel
            = menu.addAction(QString::fromUtf8(res::text::pasteCancel.data(), res::text::pasteCancel.size()));
        if (menu.exec(event->globalPosition().toPoint()) == cancel)
            cancelDrag();
        return true;
    }
    // A right drag needs the same conditions as a left one; otherwise the press goes back to
    // mousePressEvent's fallback.
    if (!m_editor || m_drag.isActive() || m_editPanelShown || m_board.mode() == BoardMode::Calendar)
        return false;
    const QPoint p = event->position().toPoint();
    const int x = p.x() + m_shownX;
    const int y = p.y() + m_shownY;
    // Only a bar of the group's own list starts a right drag. A reference member's bar, or no bar,
    // leaves the press to the scroll area.
    const ScheduleHit hit = m_board.itemAt(x, y);
    if (hit.list != &m_board.list() || !hit.isItem())
        return false;
    setFocus(Qt::MouseFocusReason);
    m_drag.setOptions(dragOptions());
    const ScheduleItem &item = m_board.list().item(hit.index);
    const int duration = item.durationMinutes();
    m_drag.pressBar(
        x, y, hit.index, item.bar, item.startMinute, duration, event->modifiers() & Qt::ControlModifier);
    // m_rightDrag sends the release to dropWithMenu and keeps mouseMoveEvent from treating the bar
    // as carried.
    m_rightDrag = true;
    m_dragPoint = p;
    repaintContent(m_board.selectByClick(x, y));
    event->accept();
    emit selectionChanged();
    return true;
}

void DayView::mouseReleaseEvent(QMouseEvent *event)
{
    // A right release ends a right drag. A left release during one goes to the scroll area.
    if (event->button() == Qt::RightButton && m_rightDrag) {
        event->accept();
        dropWithMenu(event->position().toPoint());
        return;
    }
    if (event->button() != Qt::LeftButton || !m_drag.isActive() || m_rightDrag) {
        QAbstractScrollArea::mouseReleaseEvent(event);
        return;
    }
    m_autoScrollTimer.stop();
    const QPoint p = event->position().toPoint();
    // The shown bar and source index are read before release, which ends the drag, so that the old
    // bar area and the source bar can be repainted afterwards.
    const BoardRect before = m_drag.shownBar();
    const int source = m_drag.sourceIndex();
    const DragEdit edit = m_drag.release(p.x() + m_shownX, p.y() + m_shownY);
    repaintDrag(before);
    if (m_board.list().isValidIndex(source))
        repaintContent(m_board.invalidRect(m_board.list().item(source)));
    updateCursor(p);
    event->accept();
    // finishDrag runs last, after the repaints, and emits scheduleEdited when a record is written.
    finishDrag(edit);
}

void DayView::dropWithMenu(const QPoint &client)
{
    m_rightDrag = false;
    m_autoScrollTimer.stop();
    const BoardRect before = m_drag.shownBar();
    const int source = m_drag.sourceIndex();
    // Whether the press had become a drag is read before release ends it.
    const bool dragged = m_drag.isDragging();
    DragEdit edit = m_drag.release(client.x() + m_shownX, client.y() + m_shownY);
    repaintDrag(before);
    if (m_board.list().isValidIndex(source))
        repaintContent(m_board.invalidRect(m_board.list().item(source)));
    // A right click without a drag selects the bar and opens its menu.
    if (!dragged) {
        // The frame is asked for the menu by a signal, in global coordinates, and only when the
        // pressed bar is still a valid index.
        if (m_board.list().isValidIndex(source))
            emit contextMenuRequested(viewport()->mapToGlobal(client));
        return;
    }
    // A drag that made no edit ends without a menu.
    if (edit.kind == DragEdit::Kind::None)
        return;
    QMenu menu(this);
    QAction *move
        = menu.addAction(QString::fromUtf8(res::text::dropMoveHere.data(), res::text::dropMoveHere.size()));
    QAction *copy
        = menu.addAction(QString::fromUtf8(res::text::dropCopyHere.data(), res::text::dropCopyHere.size()));
    menu.addAction(QString::fromUtf8(res::text::dropCancel.data(), res::text::dropCancel.size()));
    const QAction *chosen = menu.exec(viewport()->mapToGlobal(client));
    // Cancel, or closing the menu, leaves the board unchanged.
    if (chosen != move && chosen != copy)
        return;
    edit.kind = chosen == copy ? DragEdit::Kind::Copy : DragEdit::Kind::Move;
    // The menu choice overrides the drag's own kind. confirm false builds the request without a
    // confirmation.
    finishDrag(edit, false);
}

void DayView::startCarry(bool copy)
{
    DayScheduleList &list = m_board.list();
    // Starts a carry of the selected bar from the cursor's present position. It does nothing
    // without an editor, during a drag, under the panel, or without a valid selection.
    if (!m_editor || m_drag.isActive() || m_editPanelShown || !list.isValidIndex(list.selection()))
        return;
    const ScheduleItem &item = list.item(list.selection());
    const int duration = item.durationMinutes();
    m_drag.setOptions(dragOptions());
    const QPoint cursor = viewport()->mapFromGlobal(QCursor::pos());
    m_drag.startCarry(cursor.x() + m_shownX, cursor.y() + m_shownY, list.selection(), item.bar,
        item.startMinute, duration, copy);
    m_dragPoint = cursor;
    // Mouse tracking delivers move events with no button down, which mouseMoveEvent needs in order
    // to move a carried bar.
    viewport()->setMouseTracking(true);
    // The source bar's area is repainted, since the carry may hide it.
    repaintContent(m_board.invalidRect(item));
    repaintDrag(m_drag.shownBar());
}

bool DayView::startPaste(const ScheduleRecord &record)
{
    if (!m_editor || m_drag.isActive() || m_editPanelShown || m_board.mode() == BoardMode::Calendar)
        return false;
    // When pastedItem returns nothing for the record, no paste starts and false is returned.
    std::optional<ScheduleItem> item = m_board.pastedItem(record);
    if (!item)
        return false;
    m_pasted = item;
    m_drag.setOptions(dragOptions());
    QWidget *frame = window();
    // The cursor is moved to the frame's centre, so the pasted bar starts there, inside the
    // window.
    QCursor::setPos(frame->mapToGlobal(frame->rect().center()));
    const QPoint cursor = viewport()->mapFromGlobal(QCursor::pos());
    m_drag.startPaste(
        cursor.x() + m_shownX, cursor.y() + m_shownY, item->bar, item->startMinute, item->durationMinutes());
    m_dragPoint = cursor;
    viewport()->setMouseTracking(true);
    // Focus is taken so that Escape can cancel the paste and focus loss can end it.
    setFocus(Qt::OtherFocusReason);
    repaintDrag(m_drag.shownBar());
    return true;
}

DragMachine::Options DayView::dragOptions() const
{
    DragMachine::Options o;
    o.geometry = m_board.geometry();
    o.rowCount = m_board.rowCount();
    o.byFive = m_board.settings().byFive;
    o.byFiveEx = m_board.settings().byFiveEx;
    // In the personal mode the rows are days of the month, and finishDrag reads edit.row as the
    // day minus one.
    o.personal = m_board.mode() == BoardMode::Personal;
    return o;
}

void DayView::setEditContext(ScheduleEdit::Context context)
{
    m_editContext = context;
    // Without a group there is no editor, which turns off every editing path here; the context is
    // kept anyway.
    m_editor = context.group ? std::make_unique<ScheduleEdit>(std::move(context)) : nullptr;
}

void DayView::dragTo(const QPoint &client)
{
    m_dragPoint = client;
    // With a source bar, its area is repainted whenever hidesSource flips during the move. Pastes
    // and drags begun on the background have no valid source index.
    if (m_board.list().isValidIndex(m_drag.sourceIndex())) {
        // The source shows again, or goes, as the drag starts or Ctrl changes.
        const bool hidden = m_drag.hidesSource();
        const BoardRect area = m_drag.move(client.x() + m_shownX, client.y() + m_shownY);
        if (hidden != m_drag.hidesSource())
            repaintContent(m_board.invalidRect(m_board.list().item(m_drag.sourceIndex())));
        repaintDrag(area);
    } else {
        repaintDrag(m_drag.move(client.x() + m_shownX, client.y() + m_shownY));
    }
}

void DayView::repaintDrag(const BoardRect &area)
{
    repaintContent(area);
    repaintContent(m_shownIndicator);
    // The old indicator area is repainted before the new one is computed, so a moving indicator
    // leaves no trace.
    m_shownIndicator = indicatorRect();
    repaintContent(m_shownIndicator);
}

BoardRect DayView::indicatorRect() const
{
    // There is no indicator when DragInd is off or the machine has no minute to show (negative).
    if (!m_board.settings().dragInd || m_drag.indicatorMinute() < 0)
        return {};
    const QFontMetrics metrics(m_barFont);
    // The width fits "00:00" in the bar font plus 6, but never less than 40: an advance of 30
    // gives 40, and 50 gives 56. The box is centred on indicatorX, just above the shown bar.
    const int width = std::max(40, metrics.horizontalAdvance(QStringLiteral("00:00")) + 6);
    const int height = DayPainter::kIndicatorFontPixels + 4;
    const int x = m_drag.indicatorX();
    const int top = m_drag.shownBar().top - height;
    return { x - width / 2, top, x - width / 2 + width, top + height };
}

void DayView::finishDrag(const DragEdit &edit, bool confirm)
{
    using Kind = DragEdit::Kind;
    // A pasted schedule is dropped once, written or not.
    const std::optional<ScheduleItem> pasted = std::exchange(m_pasted, std::nullopt);
    if (edit.kind == Kind::None || !m_editor)
        return;
    // A zero-length result is reported to the user instead of being written.
    if (edit.kind == Kind::ZeroLength) {
        ScheduleEdit::reportZeroLength();
        return;
    }
    const bool personal = m_board.mode() == BoardMode::Personal;
    const std::vector<StoredText> &codes = m_board.memberCodes();
    // In the personal mode the member is the shown one and the row is the day; elsewhere the row
    // is the member. For example, personal row 4 writes day 5 of the shown month.
    const int memberRow = personal ? m_board.shownMember() : edit.row;
    // A row outside the member codes, or a negative shown member, writes nothing.
    if (memberRow < 0 || memberRow >= static_cast<int>(codes.size()))
        return;
    const auto date = m_board.date().fields();
    if (!date)
        return;
    const int day = personal ? edit.row + 1 : date->day;

    if (edit.kind == Kind::Create) {
        // A new schedule is not written here but requested from the frame, after the member's
        // restriction check. A refused member gets nothing, and a tentative-only one is flagged in
        // the signal.
        const int may = m_editor->mayRegister(codes[memberRow]);
        if (may == MemberRestrictions::kRefused)
            return;
        emit createRequested(QByteArray::fromStdString(codes[memberRow].cp932()), date->year, date->month,
            day, edit.startMinute, edit.endMinute, may == MemberRestrictions::kTentativeOnly);
        return;
    }
    ScheduleEdit::Request request;
    // A pending paste takes precedence over the drag's source index and is never confirmed.
    if (pasted) {
        request.kind = ScheduleEdit::Kind::Paste;
        request.source = pasted->record();
        request.confirm = false;
    } else if (m_board.list().isValidIndex(edit.sourceIndex)) {
        request.kind = edit.kind == Kind::Copy ? ScheduleEdit::Kind::Copy
            : edit.kind == Kind::Move          ? ScheduleEdit::Kind::Move
                                               : ScheduleEdit::Kind::Resize;
        request.source = m_board.list().item(edit.sourceIndex).record();
        request.confirm = confirm;
    } else {
        return;
    }
    request.memberCode = codes[memberRow];
    request.year = date->year;
    request.month = date->month;
    request.day = day;
    request.startMinute = edit.startMinute;
    request.endMinute = edit.endMinute;
    // The arrangement is captured before apply, while the list still holds what is shown.
    const DayScheduleList::Arrangement kept = m_board.list().arrangement();
    const int written = m_editor->apply(request);
    // A negative result means nothing was written, and no arrangement is kept.
    if (written < 0)
        return;
    // The frame reloads the month: the selection and the pins stay, and a
    // moved or re-timed schedule stays selected in its new version.
    const bool replaced
        = request.kind == ScheduleEdit::Kind::Move || request.kind == ScheduleEdit::Kind::Resize;
    // For Move and Resize, the old index is paired with the written one so the selection follows.
    // Copies and pastes keep only the arrangement, with -1 for both.
    m_keptAfterEdit = KeptArrangement { kept, replaced ? request.source.index : -1, replaced ? written : -1 };
    emit scheduleEdited();
}

void DayView::cancelDrag()
{
    m_rightDrag = false;
    // The right-drag and paste state are cleared even when no drag is active.
    m_pasted.reset();
    if (!m_drag.isActive())
        return;
    m_autoScrollTimer.stop();
    const int source = m_drag.sourceIndex();
    // cancel returns the area to repaint. An empty rectangle then clears the indicator, and the
    // source bar is repainted so that it shows again.
    repaintContent(m_drag.cancel());
    repaintDrag({});
    if (m_board.list().isValidIndex(source))
        repaintContent(m_board.invalidRect(m_board.list().item(source)));
    unsetCursor();
    viewport()->unsetCursor();
}

void DayView::autoScrollTick()
{
    if (!m_drag.isActive()) {
        m_autoScrollTimer.stop();
        return;
    }
    const QRect client = viewport()->rect();
    // Each edge the mouse is past scrolls one line that way, so a corner scrolls both ways in one
    // tick. dragTo then places the bar at the same client point, which now covers a new board
    // position.
    if (m_dragPoint.x() > client.right())
        scrollBy(DayScroll::Action::LineRight);
    if (m_dragPoint.x() < client.left())
        scrollBy(DayScroll::Action::LineLeft);
    if (m_dragPoint.y() > client.bottom())
        scrollBy(DayScroll::Action::LineDown);
    if (m_dragPoint.y() < client.top())
        scrollBy(DayScroll::Action::LineUp);
    dragTo(m_dragPoint);
}

void DayView::updateCursor(const QPoint &client)
{
    // During a drag, the resize state decides. Otherwise an end of one of the group's own bars
    // under the mouse shows the horizontal sizing cursor.
    bool sizing = m_drag.isResizing();
    if (!m_drag.isActive() && m_editor && !m_editPanelShown) {
        const ScheduleHit hit = m_board.hitTest(client.x() + m_shownX, client.y() + m_shownY);
        sizing = hit.list == &m_board.list() && hit.isEnd();
    }
    if (sizing)
        viewport()->setCursor(Qt::SizeHorCursor);
    else
        viewport()->unsetCursor();
}

void DayView::keyReleaseEvent(QKeyEvent *event)
{
    // A Ctrl release mid-drag is handled like the press: the bar is redrawn only when the machine
    // reports a change.
    if (event->key() == Qt::Key_Control && m_drag.setCtrl(false)) {
        dragTo(m_dragPoint);
        event->accept();
        return;
    }
    QAbstractScrollArea::keyReleaseEvent(event);
}

void DayView::focusOutEvent(QFocusEvent *event)
{
    // The mouse was taken away (a window came up): the drag ends unwritten.
    // The menu of the right button leaves a pasted schedule in hand.
    if (!(m_pasted && event->reason() == Qt::PopupFocusReason))
        cancelDrag();
    QAbstractScrollArea::focusOutEvent(event);
}

void DayView::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint p = event->position().toPoint();
    // A carried bar ("start copy", "start move") follows the mouse with no
    // button down.
    const bool carried = m_drag.isDragging() && !m_rightDrag;
    // A held left or right button, or a carried bar, moves the drag. A right drag needs its button
    // held, since it is never counted as carried.
    if (m_drag.isActive() && ((event->buttons() & (Qt::LeftButton | Qt::RightButton)) || carried)) {
        dragTo(p);
        // Beyond the edges the view scrolls toward the mouse.
        if (viewport()->rect().contains(p))
            m_autoScrollTimer.stop();
        else if (!m_autoScrollTimer.isActive())
            m_autoScrollTimer.start();
        event->accept();
        return;
    }
    updateCursor(p);
    // With no drag, the tip point is recorded and the tip timer restarts on every move.
    m_tipPoint = event->position().toPoint();
    m_tipTimer.start();
    QAbstractScrollArea::mouseMoveEvent(event);
}
