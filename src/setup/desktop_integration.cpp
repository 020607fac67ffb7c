/*
 * Puts the program into a freedesktop.org desktop: it writes a MIME package, hicolor icons, a
 * handler desktop entry and launcher shortcuts, runs the database update tools, and removes all of
 * these again. registerDesktop and writeShortcuts both build their entries with desktopEntry,
 * which quotes Exec arguments with execArgument, escapes values with escapeValue and appends the
 * marker key. unregisterDesktop relies on that marker, and on the MIME package's content, to
 * delete only these files. Steps report through the Notes callback, and a failed step becomes a
 * warning without stopping the steps after it.
 */
#include "setup/desktop_integration.h"

#include "platform/standard_folders.h"
#include "setup/file_steps.h"
#include "setup/setup_data.h"
#include "setup/setup_log.h"
#include "setup/tool_runner.h"

#include <cstdlib>
#include <sstream>

namespace desktopintegration {
namespace {

// One icon to install: its subfolder below the theme's scalable folder, its file name and its
// embedded SVG bytes.
struct IconFile {
    const char *folder; // below the theme's scalable/
    const char *name;
    std::string_view bytes;
};

// Both registerDesktop and unregisterDesktop iterate this one list, so installing and removing
// always cover the same three files.
std::vector<IconFile> icons()
{
    return {
        { "apps", "plannora.svg", setupdata::appIcon },
        { "mimetypes", "application-x-plannora-group.svg", setupdata::groupIcon },
        { "mimetypes", "application-x-plannora-schedule.svg", setupdata::scheduleIcon },
    };
}

std::string programPath(const std::string &programFolder)
{
    std::string folder = programFolder;
    if (folder.empty() || folder.back() != '/')
        folder += '/';
    return folder + "schedule";
}

// Backslash, newline, tab and CR become two-character escapes, so "a\b" is written as "a\\b".
// Every other character, ';' included, passes through unchanged.
std::string escapeValue(const std::string &text)
{
    std::string out;
    for (char c : text) {
        switch (c) {
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\t':
            out += "\\t";
            break;
        case '\r':
            out += "\\r";
            break;
        default:
            out += c;
        }
    }
    return out;
}

// '/' and NUL become '_', so "A/B" gives "A_B.desktop". An empty name, ".", or ".." falls back to
// the default, so the file always has a name of its own inside the desktop folder.
std::string shortcutFileName(const std::string &description)
{
    std::string name = description.empty() ? std::string("Plannora") : description;
    for (char &c : name) {
        if (c == '/' || c == '\0')
            c = '_';
    }
    if (name == "." || name == "..")
        name = "Plannora";
    return name + ".desktop";
}

// The package carries no marker key, so the group MIME type in its text identifies it. An
// unreadable file counts as not ours.
bool isOurMimePackage(const std::string &path)
{
    std::string bytes;
    return filesteps::readFile(path, bytes)
        && bytes.find("application/x-plannora-group") != std::string::npos;
}

std::string mimeappsListPath()
{
    return standardfolders::configHome() + "/mimeapps.list";
}

// True when any line other than a section header or a comment contains '=', meaning the text still
// sets some key.
bool hasKeyLines(const std::string &text)
{
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        if (!line.empty() && line[0] != '[' && line[0] != '#' && line.find('=') != std::string::npos)
            return true;
    }
    return false;
}

// An unreadable file, or one with nothing of ours in it, is left alone. When only headers and
// comments would remain, the file is removed rather than rewritten empty.
void removeOurDefaults(const std::string &path, const Notes &notes)
{
    std::string text;
    if (!filesteps::readFile(path, text))
        return;
    const std::string changed = withoutOurDefaults(text);
    if (changed == text)
        return;
    if (!hasKeyLines(changed)) {
        filesteps::removeFile(path);
        notes("removed " + path, false);
    } else if (filesteps::writeFile(path, changed, 0644, nullptr)) {
        notes("updated " + path, false);
    }
}

} // namespace

std::string execArgument(const std::string &argument)
{
    std::string text;
    for (char c : argument) {
        if (c == '%')
            text += "%%";
        else
            text += c;
    }
    static const std::string reserved = " \t\n\"'\\><~|&;$*?#()`";
    if (!text.empty() && text.find_first_of(reserved) == std::string::npos)
        return text;
    std::string quoted = "\"";
    for (char c : text) {
        if (c == '"' || c == '`' || c == '$' || c == '\\')
            quoted += '\\';
        quoted += c;
    }
    return quoted + "\"";
}

std::string desktopEntry(const EntryOptions &options)
{
    // Arguments are joined by single spaces. %f is appended after quoting so it stays a field code
    // and is not escaped.
    std::string exec;
    for (const std::string &part : options.exec) {
        if (!exec.empty())
            exec += ' ';
        exec += execArgument(part);
    }
    if (options.fileArgument)
        exec += " %f";

    std::string out = "[Desktop Entry]\n"
                      "Type=Application\n"
                      "Version=1.0\n";
    out += "Name=" + escapeValue(options.name) + "\n";
    out += "GenericName=Schedule board\n"
           "GenericName[ja]=スケジュールボード\n"
           "Comment=Shared office schedule board\n"
           "Comment[ja]=共有フォルダのグループファイルで使うスケジュールボード\n";
    // escapeValue runs over the already quoted line, so a backslash added by quoting is doubled
    // again; \" ends up as \\" in the file.
    out += "Exec=" + escapeValue(exec) + "\n";
    if (!options.workingFolder.empty())
        out += "Path=" + escapeValue(options.workingFolder) + "\n";
    out += "Icon=plannora\n"
           "Terminal=false\n"
           "StartupNotify=true\n";
    if (options.categories)
        out += "Categories=Office;Calendar;\n";
    if (options.handler)
        out += std::string("MimeType=") + kGroupType + ";" + kScheduleType + ";\n";
    if (options.noDisplay)
        out += "NoDisplay=true\n";
    // The marker is always the last line and is preceded by a newline, which is exactly the text
    // isOurEntry searches for.
    out += std::string(kMarkerKey) + "=true\n";
    return out;
}

bool isOurEntry(const std::string &path)
{
    std::string bytes;
    // Requiring the leading newline means the key matches only at the start of a line, never
    // inside another key's value.
    return filesteps::readFile(path, bytes)
        && bytes.find(std::string("\n") + kMarkerKey + "=true") != std::string::npos;
}

bool plainShortcut(const SetupIni::Shortcut &shortcut)
{
    return shortcut.groupFile.empty() && shortcut.defDir.empty() && shortcut.description == "Plannora";
}

std::string desktopShortcutPath(const InstallPlaces &places, const SetupIni::Shortcut &shortcut)
{
    return places.desktopFolder + "/" + shortcutFileName(shortcut.description);
}

std::string menuShortcutPath(const InstallPlaces &places, const SetupIni::Shortcut &shortcut)
{
    // A plain shortcut shares the handler's file name, because the handler itself serves as the
    // menu entry. Any other shortcut gets a file of its own.
    return places.applicationsFolder() + "/" + (plainShortcut(shortcut) ? kEntryName : kShortcutEntryName);
}

void updateDatabases(const InstallPlaces &places, const Notes &notes)
{
    // Each tool runs only when its folder exists. A missing tool and a failing run give different
    // warnings.
    if (filesteps::isFolder(places.mimeFolder() + "/packages")) {
        if (!toolrunner::available("update-mime-database"))
            notes(
                "update-mime-database is missing (package shared-mime-info); file types stay unknown", true);
        else if (!toolrunner::run("update-mime-database", { places.mimeFolder() }).ok())
            notes("update-mime-database " + places.mimeFolder() + " failed", true);
    }
    if (filesteps::isFolder(places.applicationsFolder())) {
        if (!toolrunner::available("update-desktop-database"))
            notes("update-desktop-database is missing (package desktop-file-utils)", true);
        else if (!toolrunner::run("update-desktop-database", { places.applicationsFolder() }).ok())
            notes("update-desktop-database " + places.applicationsFolder() + " failed", true);
    }
}

bool registerDesktop(const InstallPlaces &places, const std::string &programFolder,
    const SetupIni::Shortcut &shortcut, SetupLog *log, const Notes &notes)
{
    // Every write is attempted even after an earlier one fails. ok records any failure, and the
    // databases are updated and the default handler is set regardless.
    bool ok = true;
    const std::string packages = places.mimeFolder() + "/packages";
    const std::string package = packages + "/" + kMimePackageName;
    if (filesteps::ensureFolder(packages, log)
        && filesteps::writeFile(package, std::string(setupdata::mimePackage), 0644, log))
        notes("wrote " + package, false);
    else {
        notes("cannot write " + package, true);
        ok = false;
    }
    for (const IconFile &icon : icons()) {
        const std::string folder = places.iconsFolder() + "/" + icon.folder;
        const std::string path = folder + "/" + icon.name;
        if (filesteps::ensureFolder(folder, log)
            && filesteps::writeFile(path, std::string(icon.bytes), 0644, log))
            notes("wrote " + path, false);
        else {
            notes("cannot write " + path, true);
            ok = false;
        }
    }
    EntryOptions handler;
    handler.exec = { programPath(programFolder) };
    handler.fileArgument = true;
    handler.handler = true;
    handler.categories = true;
    // The handler is hidden when writeShortcuts will add a separate menu entry, so the menu shows
    // one launcher rather than two.
    handler.noDisplay = !plainShortcut(shortcut);
    const std::string entry = places.applicationsFolder() + "/" + kEntryName;
    if (filesteps::ensureFolder(places.applicationsFolder(), log)
        && filesteps::writeFile(entry, desktopEntry(handler), 0644, log))
        notes("wrote " + entry, false);
    else {
        notes("cannot write " + entry, true);
        ok = false;
    }
    updateDatabases(places, notes);

    // The default handler. For everyone no choice is written: ours is the
    // only entry for our types, and each user's own choice stays theirs.
    if (!places.forEveryone) {
        if (!toolrunner::available("xdg-mime")) {
            notes("xdg-mime is missing (package xdg-utils); the default handler is not set", true);
        } else {
            // xdg-mime creates the configuration folder when it is missing.
            filesteps::ensureFolder(standardfolders::configHome(), log);
            // One call makes the handler the default for both types; it names the entry by
            // kEntryName, the file written above.
            const toolrunner::Result result
                = toolrunner::run("xdg-mime", { "default", kEntryName, kGroupType, kScheduleType });
            if (result.ok())
                notes(std::string("made ") + kEntryName + " the default for " + kGroupType + " and "
                        + kScheduleType,
                    false);
            else
                notes("xdg-mime default failed: " + result.output, true);
        }
    }
    return ok;
}

bool writeShortcuts(const InstallPlaces &places, const std::string &programFolder,
    const SetupIni::Shortcut &shortcut, SetupLog *log, const Notes &notes)
{
    EntryOptions options;
    // An empty description falls back to the default name, the same fallback shortcutFileName uses
    // for the file name.
    options.name = shortcut.description.empty() ? std::string("Plannora") : shortcut.description;
    options.exec = { programPath(programFolder) };
    if (!shortcut.groupFile.empty())
        options.exec.push_back(shortcut.groupFile);
    options.workingFolder = shortcut.defDir;
    bool ok = true;

    const std::string desktop = desktopShortcutPath(places, shortcut);
    // The desktop folder is never created. When it is missing, the desktop shortcut is skipped
    // with a warning and ok stays true.
    if (!filesteps::isFolder(places.desktopFolder)) {
        notes("no desktop folder " + places.desktopFolder + "; no desktop shortcut", true);
    } else if (filesteps::writeFile(desktop, desktopEntry(options), 0755, log)) {
        notes("wrote " + desktop, false);
        // GNOME starts a launcher on the desktop only once it is trusted.
        if (std::getenv("DBUS_SESSION_BUS_ADDRESS") && toolrunner::available("gio"))
            toolrunner::run("gio", { "set", desktop, "metadata::trusted", "true" });
    } else {
        notes("cannot write " + desktop, true);
        ok = false;
    }

    if (!plainShortcut(shortcut)) {
        // Categories is set only after the desktop shortcut has been written, so only the menu
        // entry lists the office categories.
        options.categories = true;
        const std::string menu = menuShortcutPath(places, shortcut);
        if (filesteps::ensureFolder(places.applicationsFolder(), log)
            && filesteps::writeFile(menu, desktopEntry(options), 0644, log)) {
            notes("wrote " + menu, false);
        } else {
            notes("cannot write " + menu, true);
            ok = false;
        }
    }
    return ok;
}

void unregisterDesktop(const InstallPlaces &places, const Notes &notes)
{
    // A fixed name is removed only when the file carries our marker, so a same-named entry from
    // another program stays.
    for (const char *name : { kEntryName, kShortcutEntryName }) {
        const std::string path = places.applicationsFolder() + "/" + name;
        if (isOurEntry(path) && filesteps::removeFile(path))
            notes("removed " + path, false);
    }
    const std::string package = places.mimeFolder() + "/packages/" + kMimePackageName;
    if (isOurMimePackage(package) && filesteps::removeFile(package))
        notes("removed " + package, false);
    for (const IconFile &icon : icons()) {
        const std::string path = places.iconsFolder() + "/" + icon.folder + "/" + icon.name;
        if (filesteps::exists(path) && filesteps::removeFile(path))
            notes("removed " + path, false);
    }
    // The desktop shortcut of earlier installations, by its fixed name.
    const std::string oldShortcut = places.desktopFolder + "/Plannora.desktop";
    if (isOurEntry(oldShortcut) && filesteps::removeFile(oldShortcut))
        notes("removed " + oldShortcut, false);
    // A for-everyone installation writes no default handler, so only a per-user one has lines to
    // take out of both mimeapps.list files.
    if (!places.forEveryone) {
        removeOurDefaults(mimeappsListPath(), notes);
        removeOurDefaults(places.applicationsFolder() + "/mimeapps.list", notes);
    }
    updateDatabases(places, notes);
}

// Only lines whose key is exactly one of the two types change. On such a line, our entry and any
// empty items are dropped from the ';' list, so "…group=plannora.desktop;other.desktop;" becomes
// "…group=other.desktop;".
std::string withoutOurDefaults(const std::string &mimeappsList)
{
    std::istringstream lines(mimeappsList);
    std::string line;
    std::string out;
    while (std::getline(lines, line)) {
        std::string body = line;
        // The CR is stripped only for the comparison. An unchanged line is written back with its
        // CR, while a rewritten line loses it.
        if (!body.empty() && body.back() == '\r')
            body.pop_back();
        const size_t equals = body.find('=');
        const std::string key = equals == std::string::npos ? std::string() : body.substr(0, equals);
        if (key == kGroupType || key == kScheduleType) {
            // Keep the other programs named for our types; drop ours.
            std::istringstream values(body.substr(equals + 1));
            std::string value;
            std::string kept;
            bool ours = false;
            while (std::getline(values, value, ';')) {
                if (value == kEntryName)
                    ours = true;
                else if (!value.empty())
                    kept += value + ";";
            }
            // Our entry was the type's only handler, so the whole line is dropped.
            if (ours && kept.empty())
                continue;
            if (ours)
                line = key + "=" + kept;
        }
        out += line + "\n";
    }
    // The loop gives every line a newline. This removes the last one again when the input had
    // none, so "a=b" stays "a=b", and empty input gives empty output.
    if (!mimeappsList.empty() && mimeappsList.back() != '\n' && !out.empty())
        out.pop_back();
    return out;
}

} // namespace desktopintegration
