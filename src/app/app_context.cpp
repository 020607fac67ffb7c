/*
 * Holds the process's settings, the open group and the displayed month. Opening a group or moving
 * to another month ends in reloadMonth, which rebuilds the month's schedules from the group's
 * month file.
 */
#include "app/app_context.h"

#include "app/log_file.h"
#include "platform/standard_folders.h"
#include "storage/schedule_file.h"

// m_holidays and m_extension take m_programFolder after it has been moved in, which works because
// m_programFolder is declared before them.
AppContext::AppContext(std::string programFolder, std::unique_ptr<Registry> registry)
    : m_programFolder(std::move(programFolder))
    , m_registry(registry ? std::move(registry) : std::make_unique<Registry>())
    , m_holidays(m_programFolder)
    , m_extension(m_programFolder)
{
    m_settings = Settings::load(*m_registry, standardfolders::accountName(), m_programFolder);
    // This is the snapshot that saveSettings passes to Settings::save, and it is renewed after
    // each write.
    m_loaded = m_settings;
    Settings::writeVersion(*m_registry);
    m_types.setUserFile(m_settings.typeFile);
    m_holidays.loadHolidays();
    m_types.loadTypes();
    m_typicals.loadTypicals(m_settings.typicalFile);

    CGroup::Environment environment;
    environment.userName = m_settings.user;
    environment.userTypicalFile = m_settings.typicalFile;
    environment.holidays = &m_holidays;
    environment.types = &m_types;
    environment.typicals = &m_typicals;
    environment.loadSelected
        = [this](const std::string &name) { return Settings::selectedMember(*m_registry, name); };
    environment.storeSelected = [this](const std::string &name, const std::string &code) {
        Settings::setSelectedMember(*m_registry, name, code);
    };
    environment.log = [](std::string_view text, int number) { writeLog(text, number); };
    m_group.setEnvironment(std::move(environment));

    const DateTime now = DateTime::now();
    const auto f = now.fields();
    // Keeps only the day, at midnight; if now has no fields, it is used as it is.
    m_date = f ? DateTime::fromFields(f->year, f->month, f->day) : now;
}

bool AppContext::openGroup(const std::string &path)
{
    const bool opened = m_group.ReadFile(path);
    // Runs even when reading fails, so month data from a previous group is not kept.
    reloadMonth();
    return opened;
}

bool AppContext::rereadGroup()
{
    return hasGroup() && openGroup({});
}

void AppContext::setDate(const DateTime &date)
{
    const auto before = m_date.fields(), after = date.fields();
    m_date = date;
    // Reloads only when the month changes: going from 15 to 20 July keeps the data, and going from
    // 31 July to 1 August reloads it.
    if (!before || !after || before->year != after->year || before->month != after->month)
        reloadMonth();
}

std::string AppContext::monthFilePath() const
{
    const auto f = m_date.fields();
    if (m_group.path().empty() || !f)
        return {};
    return ScheduleFile::monthPath(m_group.path(), f->year, f->month);
}

void AppContext::reloadMonth()
{
    // Cleared first, so a missing or unreadable file leaves an empty month.
    m_month = {};
    const std::string path = monthFilePath();
    if (path.empty())
        return;
    ScheduleFile file(&m_group, &m_extension);
    file.setPath(path);
    if (!file.load())
        return;
    file.resolveAll();
    m_month = file.current();
}

bool AppContext::saveAtExit()
{
    // Closing first lets the group store its selected member through storeSelected before saveUser
    // writes the registry.
    m_group.close();
    return saveSettings();
}

bool AppContext::saveSettings()
{
    m_settings.save(*m_registry, m_loaded);
    const bool saved = m_registry->saveUser();
    m_loaded = m_settings;
    return saved;
}
