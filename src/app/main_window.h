#pragma once

#include "app/calendar_component.h"
#include "app/command_handler.h"
#include "app/command_line.h"
#include "app/outputs/csv_export.h"
#include "app/shell_logic.h"

#include <QMainWindow>
#include <map>
#include <memory>

class AdWindows;
class AdWorkerHost;
class AppContext;
class BoardWidget;
class CBannerPlaceHolder;
class CTextAdWindow;
class AdBrowser;
class TabAdPages;
class QBoxLayout;
class MemberEditPanel;
class ScheduleCommands;
class MemberIndexColumn;
class MemberRestrictions;
class PopupAnchor;
struct ScheduleRecord;
class QAction;
class QComboBox;
class QLabel;
class QTabBar;
class QTimer;
class QToolButton;

// The frame of the board: menus, the upper control bar (group, date,
// member), the tab strip of the display modes, the board and the status bar.
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    // Every menu item, key and button runs its command through here.
    void runCommand(res::Command command);
    explicit MainWindow(AppContext &context, QWidget *parent = nullptr);
    ~MainWindow() override;
    BoardWidget *board() const { return m_board; }

    CCommandHandler &commands() { return m_commands; }
    // Opens a group, and goes to a date when one is given (else keeps the date).
    bool openGroup(const std::string &path, const DateTime &date = DateTime::null());
    // Opens what the command line (or the "Group" setting) names.
    void openStartRequest(const StartRequest &request);
    // False when the mode cannot be entered (the calendar component is
    // missing); the window then stays in its mode.
    bool setMode(DisplayMode mode);
    DisplayMode mode() const { return m_mode; }
    void goToDate(const DateTime &date);
    // F5: reloads the displayed month and shows it.
    void refresh();
    // Places the window as it was at the last exit and shows it.
    void showPlaced();
    // The minute timer's work, callable directly.
    void minuteTick();
    QString statusText() const;
    // What the CSV export writes: the schedules the board shows now.
    CsvExportInput shownSchedules() const;
    // A search result double-clicked: the board shows its day in the list
    // mode and selects it (message 25 when it is no longer there).
    void jumpToSchedule(const ScheduleRecord &record);
    // Shows the open group's news; compare: only when it changed since it
    // was last seen. True when it was shown.
    bool showNews(bool compare);

    // The advertisement windows (main_window_network_qt.cpp).
    AdWorkerHost *advertisements() const { return m_ads.get(); }
    CBannerPlaceHolder *bannerPlaceholder() const { return m_placeholder; }
    AdBrowser *bannerBrowser() const { return m_bannerBrowser; }
    CTextAdWindow *textAdWindow() const { return m_textAd; }
    TabAdPages *tabAdPages() const { return m_tabAds.get(); }
    QWidget *bannerArea() const { return m_bannerArea; }

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    bool enterCalendarMode();
    void leaveCalendarMode();
    void showCalendarView();
    void buildMenus();
    void buildControlBar();
    void buildCentre();
    void connectBoard();
    void registerCommands();
    void offerExtensionRegistration();
    void registerViewCommands();
    void registerToolCommands();
    void registerMemberCommands();
    void registerOutputCommands();
    void importCsv();
    void showHtmlList();
    void printBoard();
    void registerSearchCommands();
    void registerFrameCommands();
    void registerOptionsCommands();
    void registerNewsCommands();
    void showSearch();
    void chooseDate();
    void showOptions();
    void updateCommandStates();
    void updateControls();
    void updateStatus();
    void showBoard();
    void applyBoardOptions();
    void updateEditPanel();
    void runMemberCommand(res::Command command, int position = -1);
    bool scheduleSelected() const;
    void chooseGroupFile();
    void showFileName();
    void registerAssociations();
    void openReferencedGroup();
    void exportCsv();
    void showHelp();
    void showAbout();
    int selectedMember() const;

    // The network services: the advertisement worker, the banner area under
    // the board and the advertisement tabs after the board's tabs.
    class AdvertisementWindows;
    void registerNetworkCommands();
    void buildBannerArea(QBoxLayout *layout);
    void makeBannerWindows(bool serverConfigured);
    void startAdvertisements();
    void stopAdvertisements();
    void layoutBanner();
    void putAdTabs(const std::vector<std::string> &captions);
    // Shows or hides the advertisement tab of a mode; false when its page
    // cannot be shown (the tab strip stays on the current tab).
    bool enterAdTab(DisplayMode mode);
    bool onAdTab() const;
    QRect adTabArea() const;
    // Tab index and mode: the board's tabs first, then the advertisement tabs
    // (modes 3, 4, ...).
    int boardTabs() const;
    int tabOfMode(DisplayMode mode) const;
    DisplayMode modeOfTab(int index) const;

    AppContext &m_context;
    CCommandHandler m_commands;
    DisplayMode m_mode = DisplayMode::List;
    CalendarComponent m_calendar;
    std::map<res::Command, QAction *> m_actions;
    QComboBox *m_groupSelector = nullptr;
    QLabel *m_dateLabel = nullptr;
    QToolButton *m_dateButton = nullptr;
    std::unique_ptr<PopupAnchor> m_datePopup;
    QComboBox *m_memberSelector = nullptr;
    QTabBar *m_tabs = nullptr;
    BoardWidget *m_board = nullptr;
    MemberIndexColumn *m_column = nullptr;
    MemberEditPanel *m_editPanel = nullptr;
    std::unique_ptr<MemberRestrictions> m_restrictions;
    std::unique_ptr<ScheduleCommands> m_scheduleCommands;
    bool m_toMonthEnd = false; // the personal view just went back a month
    QLabel *m_status = nullptr;
    QTimer *m_minuteTimer = nullptr;
    shell::RefreshCounter m_refreshCounter;
    bool m_updating = false;

    std::unique_ptr<AdWorkerHost> m_ads;
    std::unique_ptr<AdWindows> m_adWindows;
    std::unique_ptr<TabAdPages> m_tabAds;
    QWidget *m_bannerArea = nullptr;
    QWidget *m_bannerSlot = nullptr;
    AdBrowser *m_bannerBrowser = nullptr;
    CBannerPlaceHolder *m_placeholder = nullptr;
    CTextAdWindow *m_textAd = nullptr;
    int m_adTabCount = 0;
    DisplayMode m_boardMode = DisplayMode::List; // the board's mode behind an advertisement tab
};
