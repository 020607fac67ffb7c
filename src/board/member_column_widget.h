#pragma once

#include "board/members/member_drag.h"
#include "board/model/board_settings.h"
#include "board/model/month_days.h"
#include "board/view/index_cells.h"
#include "res/menu_table.h"

#include <QFont>
#include <QString>
#include <QWidget>
#include <vector>

class CGroup;
class QMenu;

// The member index column: the strip left of the day view with one cell per
// row, a member's display name in the list mode and a day of the month in
// the personal mode. It scrolls vertically with the day view (the frame
// connects the view's vertical position to setVerticalOffset).
//
// In the list mode it carries the member operations that act on rows: a
// press selects a member; a drag reorders the members while the group is in
// edit mode (outside it, the drag asks to enter it); a press on the icon of
// a reference member opens the referenced group; a right click opens the
// member menu. Commands are handed to the frame through commandRequested
// and insertRequested; the order of a drag is written here, on release.
//
// In the personal mode a press on a day asks the frame for that date
// (dayClicked); the frame hands back the labels and the current day.
class MemberIndexColumn : public QWidget {
    Q_OBJECT
public:
    enum class Mode { Members, Days };

    explicit MemberIndexColumn(QWidget *parent = nullptr);

    // The column reads vertWidth (its preferred width), rowHeight, stripe,
    // font, autoFontSize and indexSize.
    void setSettings(const BoardSettings &settings);
    const BoardSettings &settings() const { return m_settings; }
    // The group whose members make the rows of the list mode (not owned;
    // nullptr for none).
    void setGroup(CGroup *group);
    // Reads the names and the selection from the group again: after the
    // group was read, edited or its selection changed elsewhere.
    void reload();

    void setMode(Mode mode);
    Mode mode() const { return m_mode; }
    // The personal mode's rows, one per day of the month from the 1st, and
    // the row of the current date (-1 for none).
    void setDays(const std::vector<MonthDays::Day> &days, int selectedRow);
    void setSelectedDay(int row);

    // Without the extension kit the restriction submenu only says so.
    void setExtensionInstalled(bool installed) { m_extensionInstalled = installed; }

    int rowCount() const;
    // The selected row of the current mode, -1 for none.
    int selectedRow() const;
    int verticalOffset() const { return m_offset; }
    // The text a row shows (the member's display name or the day label).
    QString cellText(int row) const;
    // The cell of a row in widget coordinates.
    QRect cellRect(int row) const;
    // The rectangle of the reference icon of a row (unselected).
    QRect referenceIconRect(int row) const;

    // The member menu for a right click on a row (-1 below the last row).
    // Entries that act on the member need a row under the click; the
    // insert entries insert at that row, or append below the last.
    // Choosing an entry posts commandRequested or insertRequested.
    QMenu *createContextMenu(int row, QWidget *parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

public slots:
    // The day view's vertical scroll position, in content pixels.
    void setVerticalOffset(int offset);

signals:
    // A press selected a member (the group's selection is already set).
    void memberSelected(int row);
    // The personal mode: a press on the day of row (day row + 1).
    void dayClicked(int row);
    // An entry of the member menu, or a click on a reference icon
    // (OpenReferencedGroup), for the frame's command handler.
    void commandRequested(res::Command command);
    // "新しいメンバーの挿入" (AddMember) or "他のグループのメンバーへの参照を
    // 挿入" (AddReference) at row; -1 appends.
    void insertRequested(res::Command command, int row);
    // The group was re-read (edit mode entered, or tried) or rewritten in a
    // new order: the frame refreshes what depends on the rows.
    void groupChanged();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    struct MemberCell {
        QString name;
        bool reference = false;
    };
    struct DayCell {
        QString label;
        MonthDays::Tone tone = MonthDays::Tone::Normal;
    };

    int rowAt(int y) const;
    BoardRect cellGeometry(int row) const;
    void updateRow(int row);
    void selectMember(int row);
    void paintMemberCell(QPainter &painter, int row);
    void paintDayCell(QPainter &painter, int row);
    void askForEditMode();
    void rewrite(const std::vector<int> &order);
    void post(res::Command command, int row, bool insert);

    CGroup *m_group = nullptr;
    BoardSettings m_settings;
    QFont m_font;
    Mode m_mode = Mode::Members;
    std::vector<MemberCell> m_members;
    std::vector<DayCell> m_days;
    int m_selectedMember = -1;
    int m_selectedDay = -1;
    int m_offset = 0;
    bool m_extensionInstalled = false;
    MemberDrag m_drag;
};
