#pragma once

#include "setup/install_places.h"
#include "setup/setup_ini.h"

#include <functional>
#include <string>
#include <vector>

class SetupLog;

// The freedesktop.org side of the file associations: the MIME types
// application/x-plannora-group (*.group) and application/x-plannora-schedule
// (*.sch) in a shared-mime-info package, icons in the hicolor theme, the
// desktop entry plannora.desktop as their default handler, and the
// shortcuts as launchers. Every entry we write carries the key
// "X-Velmora-Plannora=true", so that removal never takes another program's file.
namespace desktopintegration {

inline constexpr const char *kEntryName = "plannora.desktop";
inline constexpr const char *kShortcutEntryName = "plannora-shortcut.desktop";
inline constexpr const char *kMimePackageName = "plannora.xml";
inline constexpr const char *kGroupType = "application/x-plannora-group";
inline constexpr const char *kScheduleType = "application/x-plannora-schedule";
inline constexpr const char *kMarkerKey = "X-Velmora-Plannora";

// Receives one line per step ("wrote ...", "warning: ...").
using Notes = std::function<void(const std::string &line, bool warning)>;

struct EntryOptions {
    std::string name = "Plannora";
    std::vector<std::string> exec; // program and fixed arguments (quoted as needed)
    bool fileArgument = false; // append %f
    std::string workingFolder; // Path=
    bool handler = false; // MimeType=
    bool categories = false; // Categories=Office;Calendar; (shown in the office menu)
    bool noDisplay = false;
    bool operator==(const EntryOptions &) const = default;
};

// One argument of an Exec line, quoted by the Desktop Entry rules.
std::string execArgument(const std::string &argument);
std::string desktopEntry(const EntryOptions &options);
// Whether a file is a desktop entry written by us.
bool isOurEntry(const std::string &path);

// The file names of the shortcuts for a setup type's settings.
std::string desktopShortcutPath(const InstallPlaces &places, const SetupIni::Shortcut &shortcut);
std::string menuShortcutPath(const InstallPlaces &places, const SetupIni::Shortcut &shortcut);
// A shortcut with the default name, no argument and no folder is the menu
// entry itself; otherwise the menu shortcut is an entry of its own and the
// handler is hidden from the menu.
bool plainShortcut(const SetupIni::Shortcut &shortcut);

// Writes the MIME package, the icons and the handler entry for the program
// in programFolder; makes the handler the default (per user, through
// xdg-mime) and updates the databases. Records what it wrote in log.
bool registerDesktop(const InstallPlaces &places, const std::string &programFolder,
    const SetupIni::Shortcut &shortcut, SetupLog *log, const Notes &notes);
// Writes both shortcuts; returns false when one could not be written.
bool writeShortcuts(const InstallPlaces &places, const std::string &programFolder,
    const SetupIni::Shortcut &shortcut, SetupLog *log, const Notes &notes);

// Removes our files from the places' data folder (the fixed names, when
// they are ours), our default-handler lines from mimeapps.list (another
// program's stay), and updates the databases. Folders the log says the
// installation created go when nothing but generated caches is left in them.
void unregisterDesktop(const InstallPlaces &places, const Notes &notes);
// Brings the MIME and desktop databases up to date after a change.
void updateDatabases(const InstallPlaces &places, const Notes &notes);
// Removes our lines from a mimeapps.list text; returns the new text.
std::string withoutOurDefaults(const std::string &mimeappsList);

} // namespace desktopintegration
