#pragma once

#include "app/settings.h"
#include "group/c_group.h"
#include "group/group_list.h"
#include "group/holiday_calendar.h"
#include "group/type_palette.h"
#include "group/typical_schedules.h"
#include "platform/extension_component.h"
#include "platform/registry.h"
#include "storage/date_time.h"
#include "storage/month_schedules.h"
#include "storage/schedule_record.h"

#include <memory>
#include <string>
#include <vector>

// The program's one set of data for the life of the process: the settings
// with the registry they come from, the open group with its holidays, type
// colours and typical schedules, and the displayed month's schedules.
class AppContext {
public:
    // Reads the settings (the registry at its standard place unless one is
    // given) and prepares the group model.
    AppContext(std::string programFolder, std::unique_ptr<Registry> registry = nullptr);

    Registry &registry() { return *m_registry; }
    Settings &settings() { return m_settings; }
    const Settings &settingsAsLoaded() const { return m_loaded; }
    const std::string &programFolder() const { return m_programFolder; }

    CGroup &group() { return m_group; }
    bool hasGroup() const { return !m_group.path().empty(); }
    HolidayCalendar &holidays() { return m_holidays; }
    TypePalette &types() { return m_types; }
    TypicalSchedules &typicals() { return m_typicals; }
    ExtensionComponent &extension() { return m_extension; }
    GroupList &groupList() { return m_groupList; }

    // Opens a group file; false (after the group layer said why) when it
    // cannot be read.
    bool openGroup(const std::string &path);
    // Re-reads the open group's file.
    bool rereadGroup();

    // The displayed date and the month data loaded for it.
    const DateTime &date() const { return m_date; }
    void setDate(const DateTime &date);
    // Reloads the displayed month of the open group (and of the groups its
    // reference members point to).
    void reloadMonth();
    // The current schedules of the displayed month, of every member.
    const MonthSchedules &monthSchedules() const { return m_month; }
    // The path of the displayed month's file ("" without a group).
    std::string monthFilePath() const;

    // The exit write of every setting.
    bool saveSettings();
    // At exit: the open group is closed (its selected member is remembered
    // under "Selected") before the settings are written.
    bool saveAtExit();

private:
    std::string m_programFolder;
    std::unique_ptr<Registry> m_registry;
    Settings m_settings;
    Settings m_loaded;
    HolidayCalendar m_holidays;
    TypePalette m_types;
    TypicalSchedules m_typicals;
    ExtensionComponent m_extension;
    CGroup m_group;
    GroupList m_groupList;
    DateTime m_date;
    MonthSchedules m_month;
};
