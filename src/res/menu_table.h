#pragma once

#include <string_view>
#include <vector>

namespace res {

// Every command of the board's menus and keys.
enum class Command {
    None,
    // File
    NewGroup,
    OpenGroup,
    ShowFileName,
    ShowNews,
    RegisterAssociations,
    ExportCsv,
    ImportCsv,
    Print,
    Exit,
    // Schedule
    NewSchedule,
    DeleteSchedule,
    ChangeSchedule,
    ConfirmTentative,
    Cut,
    Copy,
    Paste,
    StartCopy,
    StartMove,
    BringToFront,
    SendToBack,
    ScheduleProperties,
    Search,
    // View
    ListMode,
    PersonalMode,
    CalendarMode,
    HtmlList,
    StartAlmanor,
    DateAxis,
    StartNoticeViewer,
    ToggleStripes,
    ToggleNoClip,
    ToggleOverlaps,
    ChooseDate,
    PreviousDay,
    Today,
    NextDay,
    Refresh,
    RefreshGroup,
    NextMode,
    // Group
    CreateGroup,
    GroupProperties,
    SortMembers,
    MoveMembersBetweenGroups,
    // Member
    AddMember,
    ChangeMember,
    DeleteMember,
    AddReference,
    OpenReferencedGroup,
    RestrictNone,
    RestrictPassword,
    RestrictTentative,
    SetPersonalPassword,
    SetRegistrationPassword,
    MemberUp,
    MemberDown,
    // Tools
    HolidaySettings,
    EditTypes,
    EditTypicals,
    RepairScheduleFile,
    UsualPassword,
    UsualDeleteKey,
    ExtensionAbout,
    ExtensionHomePage,
    // "SE登録": the extension's registration on its first use in a run (no menu item).
    ExtensionRegistration,
    CommunicationLog,
    ReloadAdvertisements,
    ProxySettings,
    Options,
    // Help
    Help,
    HomePage,
    About,
    ExtensionVersion,
    ExtensionUninstall,
};

struct MenuItem {
    Command command = Command::None; // None: a separator
    std::string_view text;
    // Key sequences in Qt's portable text form ("Ctrl+O"); several allowed.
    std::vector<std::string_view> keys;
    // Items of a submenu (text is then its title).
    std::vector<MenuItem> children;
};

struct Menu {
    std::string_view title;
    std::vector<MenuItem> items;
};

// The menu bar of the main window, in order.
const std::vector<Menu> &mainMenu();

// The menu of a right click on a schedule's bar.
const std::vector<MenuItem> &scheduleContextMenu();

// The date steps' items as the personal mode shows them (a month a step).
struct ModeText {
    Command command;
    std::string_view text;
};
const std::vector<ModeText> &personalModeTexts();

// Keys that act without a menu item of their own.
struct KeyBinding {
    Command command;
    std::string_view key;
};
const std::vector<KeyBinding> &extraKeys();

} // namespace res
