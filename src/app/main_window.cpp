/*
 * The main frame. It builds a control bar with group and member selectors and date navigation, a
 * tab bar of display modes, and the board with its member column and edit panel, all fed from the
 * shared AppContext. Each change of group, date or mode ends in updateControls. That refills the
 * selectors and date label while m_updating is set, then redraws the board through showBoard and
 * recomputes command states. A minute timer drives automatic refresh. closeEvent writes window
 * placement, bar sizes and scroll back into the settings.
 */
#include "app/main_window.h"

#include "app/configured_font_qt.h"

#include "app/app_context.h"
#include "app/companion_programs.h"
#include "app/schedule_commands_qt.h"
#include "app/settings.h"
#include "app/start_up.h"
#include "board/board_widget.h"
#include "board/day_view_widget.h"
#include "board/edit/schedule_registration.h"
#include "board/member_column_widget.h"
#include "board/members/member_commands.h"
#include "board/members/member_commands_qt.h"
#include "board/members/member_edit_panel_widget.h"
#include "board/popups/popup_anchor_qt.h"
#include "board/qt/qt_strings.h"
#include "group/c_group.h"
#include "group/group_member.h"
#include "group/member_restrictions.h"
#include "net/ad_browser_widget.h"
#include "net/ad_worker_qt.h"
#include "net/tab_ad_pages_widget.h"
#include "platform/prompter.h"
#include "platform/standard_folders.h"
#include "platform/stored_path.h"
#include "res/form_texts.h"
#include "res/group_texts.h"
#include "res/message_texts.h"
#include "res/strings.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QIcon>
#include <QLabel>
#include <QScreen>
#include <QStatusBar>
#include <QTabBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

using res::Command;

constexpr int kMinuteMs = 60000;

} // namespace

MainWindow::~MainWindow() = default;

// Only stored modes 0 and 1 are taken directly; any other value starts as 0. The calendar mode is
// entered separately once the event loop runs.
MainWindow::MainWindow(AppContext &context, QWidget *parent)
    : QMainWindow(parent)
    , m_context(context)
    , m_mode(static_cast<DisplayMode>(
          context.settings().mode >= 0 && context.settings().mode <= 1 ? context.settings().mode : 0))
{
    // The calendar mode of the last run is entered once the window exists.
    if (context.settings().mode == static_cast<int>(DisplayMode::Calendar))
        QTimer::singleShot(0, this, [this] {
            if (!setMode(DisplayMode::Calendar))
                setMode(DisplayMode::List);
        });
    setWindowTitle(qs(res::message(10)));
    // The installed theme's icon, else the one beside the program.
    setWindowIcon(QIcon::fromTheme(QStringLiteral("plannora"),
        QIcon(QString::fromStdString(context.programFolder()) + QStringLiteral("plannora.svg"))));
    // Only an initial size; showPlaced sets the real geometry.
    resize(500, 500);
    // registerCommands must run before buildCentre, because connectBoard hands the day view
    // m_scheduleCommands's edit context. Both builders must run before updateControls, which fills
    // their widgets.
    registerCommands();
    buildMenus();
    buildControlBar();
    buildCentre();
    m_status = new QLabel(this);
    statusBar()->addWidget(m_status, 1);

    // Ticks once a minute; minuteTick lets m_refreshCounter decide whether an automatic refresh is
    // due.
    m_minuteTimer = new QTimer(this);
    m_minuteTimer->setInterval(kMinuteMs);
    connect(m_minuteTimer, &QTimer::timeout, this, &MainWindow::minuteTick);
    m_minuteTimer->start();
    updateControls();
    startAdvertisements();
}

void MainWindow::buildControlBar()
{
    QToolBar *bar = addToolBar(QStringLiteral("control"));
    bar->setMovable(false);
    bar->addWidget(new QLabel(QStringLiteral("グループ："), bar));
    m_groupSelector = new QComboBox(bar);
    // The width stored by closeEvent becomes the selector's minimum width on the next run.
    m_groupSelector->setMinimumWidth(m_context.settings().b0Width);
    m_groupSelector->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    bar->addWidget(m_groupSelector);
    connect(m_groupSelector, &QComboBox::activated, this, [this](int index) {
        // The last item is the "other folder" entry, which updateControls always appends last.
        if (index == m_groupSelector->count() - 1) {
            // "（他のフォルダから選択...）": the open-file dialog; the selector
            // shows the open group again whatever it chose.
            chooseGroupFile();
            updateControls();
            return;
        }
        const QString path = m_groupSelector->itemData(index).toString();
        // Choosing the group already open, or an item without a path, opens nothing.
        if (!path.isEmpty() && path.toStdString() != m_context.group().path())
            openGroup(path.toStdString());
    });

    bar->addSeparator();
    const auto button = [this, bar](const QString &text, Command command) {
        auto *b = new QToolButton(bar);
        b->setText(text);
        connect(b, &QToolButton::clicked, this, [this, command] { runCommand(command); });
        bar->addWidget(b);
    };
    button(QStringLiteral("◀"), Command::PreviousDay);
    m_dateLabel = new QLabel(bar);
    m_dateLabel->setMinimumWidth(150);
    m_dateLabel->setAlignment(Qt::AlignCenter);
    bar->addWidget(m_dateLabel);
    m_datePopup = std::make_unique<PopupAnchor>();
    m_dateButton = new QToolButton(bar);
    m_dateButton->setText(QStringLiteral("..."));
    connect(m_dateButton, &QToolButton::clicked, this, &MainWindow::chooseDate);
    bar->addWidget(m_dateButton);
    button(QStringLiteral("▶"), Command::NextDay);
    button(QStringLiteral("今日"), Command::Today);

    bar->addSeparator();
    // Captions come from the "Captions" registry string under the user's property key, or an empty
    // string when it is missing, split by shell::captions. Entry 2 labels the member selector;
    // entries 0 and 1 label the first two tabs.
    const std::vector<std::string> captions
        = shell::captions(m_context.registry()
                              .string(RegistryRoot::CurrentUser, Settings::kPropertyKey, "Captions")
                              .value_or(""));
    bar->addWidget(new QLabel(qs(captions[2]) + QStringLiteral("："), bar));
    m_memberSelector = new QComboBox(bar);
    m_memberSelector->setMinimumWidth(140);
    bar->addWidget(m_memberSelector);
    connect(m_memberSelector, &QComboBox::activated, this, [this](int index) {
        // The combo lists the group's members in order, so its index selects the same member in
        // the group.
        m_context.group().select(index);
        m_column->reload();
        showBoard();
    });
}

void MainWindow::buildCentre()
{
    auto *centre = new QWidget(this);
    auto *layout = new QVBoxLayout(centre);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_tabs = new QTabBar(centre);
    const std::vector<std::string> captions
        = shell::captions(m_context.registry()
                              .string(RegistryRoot::CurrentUser, Settings::kPropertyKey, "Captions")
                              .value_or(""));
    m_tabs->setExpanding(false);
    m_tabs->addTab(qs(captions[0]));
    m_tabs->addTab(qs(captions[1]));
    m_tabs->addTab(qs(res::text::calendarTab));
    // At construction, the tab index is the mode's numeric value.
    m_tabs->setCurrentIndex(static_cast<int>(m_mode));
    connect(m_tabs, &QTabBar::currentChanged, this, [this](int index) {
        // Tab changes made by updateControls happen while m_updating is set and must not call
        // setMode again.
        if (!m_updating)
            setMode(modeOfTab(index));
    });
    layout->addWidget(m_tabs);
    m_board = new BoardWidget(centre);
    // The member column is parented to the board and handed to it. The edit panel lies over the
    // day view and stays hidden until the group enters edit mode.
    m_column = new MemberIndexColumn(m_board);
    m_column->setGroup(&m_context.group());
    m_board->setMemberColumn(m_column);
    m_editPanel = new MemberEditPanel(m_board->dayView());
    m_editPanel->hide();
    // Needs both m_board and m_column to exist.
    applyBoardOptions();
    layout->addWidget(m_board, 1);
    connectBoard();
    setCentralWidget(centre);
    buildBannerArea(layout);
}

// The day view, the member column and its edit panel talk to the frame.
void MainWindow::connectBoard()
{
    DayView *view = m_board->dayView();
    connect(view, &DayView::verticalScrollChanged, m_column, &MemberIndexColumn::setVerticalOffset);
    // Mouse editing writes under the open group's member rules (made by
    // registerCommands); the board reloads the month after every write.
    view->setEditContext(m_scheduleCommands->editContext());
    // After a mouse edit, refresh rereads the month and redraws the board.
    connect(view, &DayView::scheduleEdited, this, [this] {
        refresh();
        offerExtensionRegistration();
    });
    connect(view, &DayView::createRequested, this,
        [this](const QByteArray &memberCode, int year, int month, int day, int startMinute, int endMinute,
            bool tentative) {
            ScheduleRecord record;
            record.memberCode = StoredText::fromStored(memberCode.toStdString());
            // Minutes from midnight become hours and minutes, e.g. 570 gives 9:30; start and end
            // lie on the same day.
            record.start = DateTime::fromFields(year, month, day, startMinute / 60, startMinute % 60);
            record.end = DateTime::fromFields(year, month, day, endMinute / 60, endMinute % 60);
            if (tentative)
                record.kindAndFlags |= scheduleflags::TentativeMark;
            m_scheduleCommands->create(record);
        });
    connect(view, &DayView::rowsChanged, this, [this, view] {
        // In personal mode the column lists the month's days with the view's selected row;
        // otherwise it lists members. In both cases it then takes the view's scroll offset.
        if (view->mode() == BoardMode::Personal) {
            m_column->setMode(MemberIndexColumn::Mode::Days);
            m_column->setDays(view->days(), view->selectedRow());
        } else {
            m_column->setMode(MemberIndexColumn::Mode::Members);
            m_column->reload();
        }
        m_column->setVerticalOffset(view->verticalScroll());
    });
    connect(view, &DayView::selectionChanged, this, [this] {
        updateStatus();
        // The selection commands and their keys follow the selection.
        updateCommandStates();
    });
    // Clipboard contents can change which commands are enabled, so the states are recomputed.
    connect(QApplication::clipboard(), &QClipboard::dataChanged, this, &MainWindow::updateCommandStates);
    connect(view, &DayView::contextMenuRequested, this,
        [this](const QPoint &globalPos) { m_scheduleCommands->showMenu(globalPos); });
    connect(m_column, &MemberIndexColumn::memberSelected, this, [this](int) {
        // The combo mirrors the column's selection; only the personal mode is redrawn for a new
        // member here.
        m_memberSelector->setCurrentIndex(selectedMember());
        if (m_mode == DisplayMode::Personal)
            showBoard();
        updateCommandStates();
    });
    connect(m_column, &MemberIndexColumn::dayClicked, this, [this](int row) {
        const auto f = m_context.date().fields();
        if (f)
            goToDate(DateTime::fromFields(f->year, f->month, row + 1));
    });
    connect(m_column, &MemberIndexColumn::commandRequested, this,
        [this](res::Command command) { runCommand(command); });
    connect(m_column, &MemberIndexColumn::insertRequested, this,
        [this](res::Command command, int row) { runMemberCommand(command, row); });
    connect(m_column, &MemberIndexColumn::groupChanged, this, [this] {
        m_board->refresh();
        updateControls();
    });
    connect(m_editPanel, &MemberEditPanel::finishRequested, this, [this] {
        membercommands::finishEditMode(m_context.group());
        updateControls();
    });
}

bool MainWindow::openGroup(const std::string &path, const DateTime &date)
{
    // An invalid date keeps the current one. The cached group list is invalidated so the selector
    // rereads the folder, and the controls are updated even when opening fails.
    if (date.isValid())
        m_context.setDate(date);
    const bool opened = m_context.openGroup(path);
    m_context.groupList().invalidate();
    updateControls();
    if (m_mode == DisplayMode::Calendar)
        showCalendarView();
    if (opened)
        showNews(true);
    return opened;
}

void MainWindow::openStartRequest(const StartRequest &request)
{
    switch (request.kind) {
    case StartRequest::Kind::Group:
        openGroup(request.groupPath);
        break;
    case StartRequest::Kind::MonthFile: {
        // The board shows the 1st of the file's month, in the mode last used.
        const std::string group = startup::existingGroupFile(request.groupPath);
        if (request.date.isValid())
            goToDate(request.date);
        // No group file, or one that fails to open, shows message 57376.
        if (group.empty() || !openGroup(group))
            Prompter::current().showMessage(57376, PromptIcon::Exclamation);
        break;
    }
    case StartRequest::Kind::Cascade:
        // A cascade line switches to list mode first, then opens the group at the line's date.
        setMode(DisplayMode::List);
        openGroup(request.groupPath, request.date);
        break;
    default:
        break;
    }
}

bool MainWindow::setMode(DisplayMode mode)
{
    // A mode without a tab falls back to list mode.
    if (tabOfMode(mode) >= m_tabs->count())
        mode = DisplayMode::List;
    // The calendar mode needs its component, an advertisement tab its page;
    // without them the mode stays.
    if (mode == DisplayMode::Calendar && m_mode != DisplayMode::Calendar && !enterCalendarMode()) {
        updateControls();
        return false;
    }
    // When enterAdTab refuses, m_mode and the saved mode stay as they were.
    if (!enterAdTab(mode))
        return false;
    // The calendar is left only after the new mode has been accepted.
    if (mode != DisplayMode::Calendar && m_mode == DisplayMode::Calendar)
        leaveCalendarMode();
    m_mode = mode;
    // Stored so the next start opens in this mode.
    m_context.settings().mode = static_cast<int>(mode);
    updateControls();
    return true;
}

void MainWindow::goToDate(const DateTime &date)
{
    if (!date.isValid())
        return;
    m_context.setDate(date);
    updateControls();
    if (m_mode == DisplayMode::Calendar)
        showCalendarView();
}

void MainWindow::refresh()
{
    // F5 on an advertisement tab loads its page again; the calendar mode is
    // told the group and date again. The board's month is read in any case.
    if (onAdTab() && m_tabAds) {
        if (AdBrowser *page = m_tabAds->browser(m_tabAds->shown()))
            page->navigate(page->address());
        return;
    }
    if (m_mode == DisplayMode::Calendar)
        showCalendarView();
    // The month is reread before the board refresh and redraw, so both draw the new data.
    m_context.reloadMonth();
    m_board->refresh();
    showBoard();
    m_board->dayView()->restartCross();
}

void MainWindow::minuteTick()
{
    const Settings &s = m_context.settings();
    // Automatic refresh counts as on only when autoRefresh is exactly 1; the counter decides from
    // the interval setting.
    if (m_refreshCounter.tick(s.interval, s.autoRefresh == 1))
        refresh();
}

int MainWindow::selectedMember() const
{
    return m_context.group().selected();
}

void MainWindow::updateControls()
{
    // Suppresses the tab bar's currentChanged handler while the tab is set from m_mode.
    m_updating = true;
    m_tabs->setCurrentIndex(tabOfMode(m_mode));

    m_groupSelector->clear();
    if (m_context.hasGroup()) {
        // The selector lists the groups in the open group's folder. The open group is added when
        // that list lacks it, so it can always be the current item.
        const std::string folder = storedpath::folderOf(m_context.group().path());
        for (const GroupListEntry &entry : m_context.groupList().listGroupsInFolder(folder))
            m_groupSelector->addItem(qs(entry.name), QString::fromStdString(entry.path));
        int current = m_groupSelector->findData(QString::fromStdString(m_context.group().path()));
        if (current < 0) {
            m_groupSelector->addItem(
                qs(m_context.group().name()), QString::fromStdString(m_context.group().path()));
            current = m_groupSelector->count() - 1;
        }
        m_groupSelector->setCurrentIndex(current);
    }
    // Appended last, which the activated handler relies on; without a group, no item is current.
    m_groupSelector->addItem(qs(res::text::otherFolderGroup));
    if (!m_context.hasGroup())
        m_groupSelector->setCurrentIndex(-1);

    m_memberSelector->clear();
    for (const GroupMember &member : m_context.group().members())
        m_memberSelector->addItem(qs(member.displayName()));
    m_memberSelector->setCurrentIndex(selectedMember());

    const DateTime &date = m_context.date();
    // Personal mode labels the month; the other modes label the day with its weekday letter.
    if (m_mode == DisplayMode::Personal) {
        const auto f = date.fields();
        m_dateLabel->setText(f ? QStringLiteral("%1年%2月").arg(f->year).arg(f->month) : QString());
    } else {
        m_dateLabel->setText(
            qs(date.formatLongDate() + "(" + DateTime::weekdayLetter(date.fields()->dayOfWeek) + ")"));
    }
    m_updating = false;
    // Runs after m_updating is cleared, so the board redraw sees the settled controls.
    showBoard();
    updateCommandStates();
}

void MainWindow::showBoard()
{
    // Every display mode other than personal and calendar, advertisement tabs included, draws the
    // board as a list.
    const BoardMode mode = m_mode == DisplayMode::Personal ? BoardMode::Personal
        : m_mode == DisplayMode::Calendar                  ? BoardMode::Calendar
                                                           : BoardMode::List;
    m_board->setData(&m_context.group(), m_context.monthSchedules(), mode, m_context.date(), selectedMember(),
        &m_context.holidays(), m_toMonthEnd);
    updateEditPanel();
    updateStatus();
}

// The board's settings from the user's, with the configured face resolved to
// one this machine has.
void MainWindow::applyBoardOptions()
{
    const Settings &s = m_context.settings();
    // Integer flags become booleans: any non-zero value is true.
    BoardSettings b;
    b.pixelPerHour = s.pixelPerHour;
    b.rowHeight = s.rowHeight;
    b.vertWidth = s.vertWidth;
    b.stripe = s.stripe != 0;
    b.check = s.check != 0;
    b.cross = s.cross != 0;
    b.noClip = s.noClip != 0;
    b.autoFontSize = s.autoFontSize != 0;
    b.scheSize = s.scheSize;
    b.indexSize = s.indexSize;
    b.font = configuredFontFamily(s.font).toStdString();
    b.openHour = s.openHour;
    b.openMinute = s.openMinute;
    b.closeHour = s.closeHour;
    b.closeMinute = s.closeMinute;
    b.twelve = s.twelve != 0;
    // The horizontal scroll saved by closeEvent comes back here.
    b.viewport = s.viewport;
    b.noMemDC = s.noMemDC != 0;
    b.sundayRed = s.sundayRed;
    b.saturdayBlue = s.saturdayBlue;
    b.pms = s.pms != 0;
    b.dragInd = s.dragInd != 0;
    b.byFive = s.byFive != 0;
    b.byFiveEx = s.byFiveEx != 0;
    m_board->setOptions(b);
    m_column->setSettings(b);
    m_column->setExtensionInstalled(m_context.extension().isAvailable());
}

void MainWindow::updateEditPanel()
{
    // While the group is in edit mode, the panel is sized to its content, placed 20,20 over the
    // day view and raised above it each time.
    const bool editing = m_context.group().isInEditMode();
    m_board->dayView()->setMemberEditPanelShown(editing);
    if (editing) {
        m_editPanel->adjustSize();
        m_editPanel->move(20, 20);
        m_editPanel->show();
        m_editPanel->raise();
    } else {
        m_editPanel->hide();
    }
}

bool MainWindow::scheduleSelected() const
{
    return m_scheduleCommands && m_scheduleCommands->hasSelection();
}

QString MainWindow::statusText() const
{
    // Message id 0 means no message, which gives an empty status text.
    const int id = shell::statusMessage(m_mode, scheduleSelected(), m_calendar.isCreated());
    return id ? qs(res::message(id)) : QString();
}

void MainWindow::updateStatus()
{
    m_status->setText(statusText());
}

void MainWindow::showPlaced()
{
    // Without a screen, a 1280×800 area at the origin is assumed. Right and bottom are left plus
    // width and top plus height, so that area gives right 1280 and bottom 800.
    const QRect desktop = screen() ? screen()->availableGeometry() : QRect(0, 0, 1280, 800);
    const shell::Rect rect = shell::initialWindowRect(m_context.settings(),
        { desktop.left(), desktop.top(), desktop.left() + desktop.width(),
            desktop.top() + desktop.height() });
    setGeometry(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
    // A stored window value of 2 shows the window maximized; any other value shows it normally at
    // the computed rect.
    if (m_context.settings().window == 2)
        showMaximized();
    else
        show();
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    // normalGeometry keeps the restored size even while the window is maximized or minimized;
    // those states are stored as separate flags.
    const QRect normal = normalGeometry();
    shell::storeWindowPlacement(m_context.settings(),
        { normal.left(), normal.top(), normal.left() + normal.width(), normal.top() + normal.height() },
        isMinimized(), isMaximized());
    // The control bar: its position among the bars, the group selector's
    // width and the bar's height.
    m_context.settings().b0Pos = 0;
    m_context.settings().b0Width = m_groupSelector->width();
    if (const QWidget *bar = m_groupSelector->parentWidget())
        m_context.settings().b0Height = bar->height();
    // Read back into BoardSettings::viewport by applyBoardOptions on the next run.
    m_context.settings().viewport = m_board->horizontalScroll();
    // Advertisements are stopped before the close is accepted.
    stopAdvertisements();
    event->accept();
}
