/*
 * Runs the action chosen on the command line: installation, registration of an existing folder,
 * uninstallation, or opening the distribution's parent folder. Installation passes through the
 * presence check, Setup.ini, welcome, confirmation and licence and the destination loop, then
 * installInto copies files, links programs, writes registry and desktop entries and shortcuts, and
 * saves Setup.log. That log's made list is the shared record: installation, and registration when
 * a log exists, add the paths they create, and uninstall reads it back, deleting files first and
 * created folders last. Machine-wide work needs root: an interactive run asks the interface to
 * restart setup elevated, an unattended one stops.
 */
#include "setup/installer.h"

#include "platform/process_launcher.h"
#include "platform/registry.h"
#include "res/format.h"
#include "res/setup_texts.h"
#include "res/strings.h"
#include "setup/association_registry.h"
#include "setup/desktop_integration.h"
#include "setup/file_steps.h"
#include "setup/setup_ui.h"

#include <algorithm>
#include <filesystem>

namespace {

// The parent of a path: "/opt/dist" gives "/opt", "/dist" gives "/", and a name without "/" gives
// ".".
std::string folderOf(const std::string &path)
{
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string(".")
                                      : (slash == 0 ? std::string("/") : path.substr(0, slash));
}

bool endsWith(const std::string &text, const std::string &tail)
{
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// The programs linked into the bin folder.
const std::vector<std::string> kLinkedPrograms = { "schedule", "schedctl" };

} // namespace

Installer::Installer(Registry &registry, SetupUi &ui, SetupCommandLine commandLine, Environment environment)
    : m_registry(registry)
    , m_ui(ui)
    , m_commandLine(std::move(commandLine))
    , m_environment(std::move(environment))
{
    // Without a trailing slash every source + "/" + name below has one separator, and folderOf
    // finds the real parent.
    m_environment.distributionFolder = installplaces::withoutFinalSlash(m_environment.distributionFolder);
}

const std::vector<std::string> &Installer::requiredFiles()
{
    // Only checked for presence before installing; a missing one is reported by its first path
    // component.
    static const std::vector<std::string> names = { "schedule", "help/index.html", kLicenceFile };
    return names;
}

const std::vector<std::string> &Installer::fixedFiles()
{
    // Deleted on uninstall whether or not Setup.log lists them.
    static const std::vector<std::string> names = { "Holiday.txt", "nholiday.txt", "schedule", "schedctl",
        "help/index.html", "使用許諾契約書.txt", "導入の手引き.pdf", "setup", "Setup.ini" };
    return names;
}

void Installer::note(const std::string &line) const
{
    m_ui.note(line, false);
}

void Installer::warn(const std::string &line) const
{
    m_ui.note(line, true);
}

int Installer::run()
{
    switch (m_commandLine.action) {
    case SetupCommandLine::Action::Register:
        return registerHere();
    case SetupCommandLine::Action::Uninstall:
        return uninstall();
    case SetupCommandLine::Action::OpenParentFolder:
        return processlauncher::openWithDefaultHandler(folderOf(m_environment.distributionFolder)) ? 0 : 1;
    case SetupCommandLine::Action::InstallWelcome:
        return install(true);
    case SetupCommandLine::Action::Install:
        return install(false);
    }
    return 1;
}

std::vector<std::string> Installer::elevatedArguments(const SetupUi::DestinationChoice *choice) const
{
    // The elevated copy runs unattended and for everyone; with a destination choice it receives
    // the folder, type and any explicit Setup.ini, otherwise the original switch text so it
    // repeats the same action.
    std::vector<std::string> arguments = { m_environment.setupProgram, "--unattended", "--for-everyone" };
    if (choice) {
        arguments.insert(arguments.end(), { "--dest", choice->folder, "--type", choice->setupType });
        if (!m_commandLine.iniPath.empty())
            arguments.insert(arguments.end(), { "--ini", m_commandLine.iniPath });
    } else {
        arguments.push_back(m_commandLine.switchText);
    }
    return arguments;
}

bool Installer::saveRegistryNote(bool saved)
{
    if (saved)
        note("registry: wrote the entries to the machine hive");
    else
        note("registry: the machine hive " + Registry::defaultMachineHivePath()
            + " is not writable; its entries were skipped (as without administrator rights)");
    return saved;
}

// ---- installation --------------------------------------------------------

int Installer::install(bool welcomeForced)
{
    const std::string source = m_environment.distributionFolder;
    if (!checkPresence(source))
        return 1;
    SetupIni ini;
    if (!loadIni(source, ini))
        return 1;
    // Configured mode decides whether the welcome can be skipped, whether the confirmation is
    // asked, and whether Setup.ini's setup types and shortcut are used.
    const bool configured = ini.configuredMode();
    // 3. Welcome dialog.
    if (welcomeForced || !configured) {
        switch (m_ui.welcome(welcomeForced)) {
        case SetupUi::WelcomeChoice::ReadDocuments:
            // Reading the documents opens the distribution folder and ends setup with code 0
            // without installing.
            processlauncher::openWithDefaultHandler(source);
            return 0;
        case SetupUi::WelcomeChoice::Cancel:
            return 1;
        case SetupUi::WelcomeChoice::Install:
            break;
        }
    }
    if (!confirmAndAgree(source, configured))
        return 1;
    SetupUi::DestinationChoice choice;
    SetupLog createdFolders; // the folders the destination dialog created
    if (std::optional<int> stop = chooseDestination(ini, configured, choice, createdFolders))
        return *stop;
    // Without configured mode the shortcut stays default-constructed.
    return installInto(
        choice, configured ? ini.shortcut(choice.setupType) : SetupIni::Shortcut {}, createdFolders);
}

// 1. Every file the installation needs lies in the distribution folder.
bool Installer::checkPresence(const std::string &source)
{
    // 1. Presence check.
    for (const std::string &name : requiredFiles()) {
        if (!filesteps::exists(source + "/" + name)) {
            // "help/index.html" is reported as "help".
            const std::string shown = name.substr(0, name.find('/'));
            m_ui.message(res::format(res::setuptext::fileMissing, shown.c_str()), PromptIcon::Exclamation,
                PromptButtons::Ok, PromptAnswer::Ok);
            return false;
        }
    }
    return true;
}

// 2. Setup.ini and the configured mode; false when a named file cannot be read.
bool Installer::loadIni(const std::string &source, SetupIni &ini)
{
    // An explicit --ini path must be readable; the default Setup.ini may be absent, leaving ini
    // default-constructed.
    const std::string iniPath = m_commandLine.iniPath.empty() ? source + "/Setup.ini" : m_commandLine.iniPath;
    if (std::optional<SetupIni> loaded = SetupIni::load(iniPath)) {
        ini = *loaded;
        note("read " + iniPath);
    } else if (!m_commandLine.iniPath.empty()) {
        m_ui.message("setup: cannot read " + iniPath, PromptIcon::Stop, PromptButtons::Ok, PromptAnswer::Ok);
        return false;
    }
    return true;
}

// The confirmation of a configured installation, and the licence.
bool Installer::confirmAndAgree(const std::string &source, bool configured)
{
    // Sequence 1. Confirmation in configured mode.
    if (configured
        && m_ui.message(res::setupMessage(2), PromptIcon::Question, PromptButtons::YesNo, PromptAnswer::Yes)
            != PromptAnswer::Yes)
        return false;
    // 2. Licence.
    std::optional<std::string> licence;
    {
        std::string text;
        // An unreadable licence is passed as no text, and the refusal message below appears only
        // when there was a text.
        if (filesteps::readFile(source + "/" + kLicenceFile, text))
            licence = text;
    }
    if (!m_ui.licence(licence)) {
        if (licence)
            m_ui.message(
                res::setuptext::licenceRefused, PromptIcon::Exclamation, PromptButtons::Ok, PromptAnswer::Ok);
        return false;
    }
    return true;
}

// 3. The destination, asked until it is a folder that exists or could be
// made; a value when the installation stops (its exit code).
std::optional<int> Installer::chooseDestination(
    const SetupIni &ini, bool configured, SetupUi::DestinationChoice &choice, SetupLog &createdFolders)
{
    // 3. Destination.
    SetupUi::DestinationRequest request;
    request.forEveryone = m_commandLine.forEveryone;
    request.perUserProposal = installplaces::proposedDestination(m_registry, false);
    request.forEveryoneProposal = installplaces::proposedDestination(m_registry, true);
    // An earlier installation's folder is proposed in its own scope only.
    if (request.perUserProposal != InstallPlaces::perUser().programFolder
        && InstallPlaces::ofInstallation(request.perUserProposal).forEveryone)
        request.perUserProposal = InstallPlaces::perUser().programFolder;
    // For example a registered "/usr/local/lib/plannora" lies outside the home, so it stays the
    // for-everyone proposal here while the check above resets the per-user proposal to the
    // per-user default.
    if (request.forEveryoneProposal != InstallPlaces::forEveryoneOnThisMachine().programFolder
        && !InstallPlaces::ofInstallation(request.forEveryoneProposal).forEveryone)
        request.forEveryoneProposal = InstallPlaces::forEveryoneOnThisMachine().programFolder;
    if (!m_commandLine.destination.empty()) {
        // The command-line destination replaces only the requested scope's proposal: "./x/../y/"
        // run from "/tmp" becomes "/tmp/y".
        const std::string given = installplaces::withoutFinalSlash(
            std::filesystem::absolute(m_commandLine.destination).lexically_normal().string());
        (request.forEveryone ? request.forEveryoneProposal : request.perUserProposal) = given;
    }
    if (configured)
        request.setupTypes = ini.setupTypes();
    request.preferredType = m_commandLine.setupType;

    // Each pass stores the last choice back into request, so a repeated dialog reopens with the
    // folder, scope and type just chosen.
    for (;;) {
        std::optional<SetupUi::DestinationChoice> chosen = m_ui.destination(request);
        if (!chosen)
            return 1;
        choice = *chosen;
        choice.folder = installplaces::withoutFinalSlash(choice.folder);
        (choice.forEveryone ? request.forEveryoneProposal : request.perUserProposal) = choice.folder;
        request.forEveryone = choice.forEveryone;
        request.preferredType = choice.setupType;
        // An empty or relative folder reopens the dialog without a message.
        if (choice.folder.empty() || choice.folder[0] != '/')
            continue;
        if (choice.forEveryone && !installplaces::runningAsRoot()) {
            if (m_commandLine.unattended) {
                m_ui.message(res::setuptext::needRoot, PromptIcon::Stop, PromptButtons::Ok, PromptAnswer::Ok);
                return 1;
            }
            // When the elevated run took place its exit code ends this one; otherwise this process
            // continues with the choice.
            if (std::optional<int> code = m_ui.restartElevated(elevatedArguments(&choice)))
                return *code;
        }
        if (filesteps::isFolder(choice.folder))
            return std::nullopt;
        // Declining to create the folder reopens the dialog.
        if (m_ui.message(res::setupMessage(4), PromptIcon::Question, PromptButtons::YesNo, PromptAnswer::Yes)
            != PromptAnswer::Yes)
            continue;
        // Folders made here go into createdFolders, so installInto logs them and uninstall can
        // remove them when empty.
        if (filesteps::ensureFolder(choice.folder, &createdFolders))
            return std::nullopt;
        m_ui.message(res::setupMessage(5), PromptIcon::Stop, PromptButtons::Ok, PromptAnswer::Ok);
        // After the failure message an unattended run stops; an interactive one asks again.
        if (m_commandLine.unattended)
            return 1;
    }
}

// 4. to 11. The files, the links, the registry, the desktop, the shortcuts
// and Setup.log.
int Installer::installInto(const SetupUi::DestinationChoice &choice, const SetupIni::Shortcut &shortcut,
    const SetupLog &createdFolders)
{
    const std::string destination = choice.folder;
    // Bin, data and desktop folders come from the chosen scope; only the program folder is the
    // chosen one.
    InstallPlaces places = InstallPlaces::forScope(choice.forEveryone);
    places.programFolder = destination;

    // 4. to 6. The file steps.
    m_ui.beginWork();
    const std::string logPath = destination + "/" + SetupLog::kFileName;
    SetupLog log;
    // Starting from the earlier log keeps files of the first installation that this run does not
    // write again, so uninstall still removes them.
    if (std::optional<SetupLog> earlier = SetupLog::load(logPath))
        log.made = earlier->made; // a reinstallation keeps what the first one made
    for (const std::string &folder : createdFolders.made)
        log.add(folder);
    // The folder itself counts as made when it holds nothing of another program.
    log.add(destination + "/");
    // linkPrograms only warns, so its failures never turn the exit code to 1.
    bool ok = installFiles(destination, log);
    linkPrograms(places, log);
    // 7. and 8. The registry.
    associationregistry::writeUninstallEntry(m_registry, destination);
    associationregistry::registerAssociations(m_registry, destination + "/");
    // No pending changes after the writes means the machine hive was saved.
    saveRegistryNote(!m_registry.hasPendingChanges());
    const auto notes = [this](const std::string &line, bool warning) { m_ui.note(line, warning); };
    // The call comes before && ok so a failed file copy does not skip it; the same holds for
    // writeShortcuts below.
    ok = desktopintegration::registerDesktop(places, destination, shortcut, &log, notes) && ok;
    // 9. and 10. The shortcuts.
    log.menuShortcut = desktopintegration::menuShortcutPath(places, shortcut);
    log.desktopShortcut = desktopintegration::desktopShortcutPath(places, shortcut);
    ok = desktopintegration::writeShortcuts(places, destination, shortcut, &log, notes) && ok;
    if (!filesteps::exists(log.desktopShortcut))
        log.desktopShortcut.clear();
    // 11. Setup.log.
    std::erase(log.made, log.menuShortcut);
    std::erase(log.made, log.desktopShortcut);
    if (log.save(logPath))
        note("wrote " + logPath);
    else {
        warn("cannot write " + logPath);
        // An unwritable Setup.log fails the run, since uninstall locates an installation by its
        // Setup.log.
        ok = false;
    }
    m_ui.endWork();
    // The completion message appears even after errors; only the exit code and the final note tell
    // them apart.
    m_ui.message(res::setupMessage(9), PromptIcon::Information, PromptButtons::Ok, PromptAnswer::Ok);
    note(std::string("installed Plannora into ") + destination + (ok ? "" : " (with errors)"));
    return ok ? 0 : 1;
}

bool Installer::installFiles(const std::string &destination, SetupLog &log)
{
    const std::string source = m_environment.distributionFolder;
    // Installing into the distribution folder itself copies nothing and succeeds.
    if (filesteps::sameFolder(source, destination)) {
        note("the destination is the distribution folder; nothing is copied");
        return true;
    }
    bool failed = false;
    // An absent optional file is skipped silently and a failed optional copy neither warns nor
    // fails; a required one warns and sets failed.
    const auto copy = [&](const std::string &from, const std::string &name, bool optional) {
        if (optional && !filesteps::exists(from))
            return;
        if (filesteps::copyFile(from, destination + "/" + name, &log)) {
            note("copied " + destination + "/" + name);
        } else if (!optional) {
            warn("cannot copy " + from + " to " + destination + "/" + name);
            failed = true;
        }
    };
    copy(source + "/schedule", "schedule", false);
    copy(source + "/schedctl", "schedctl", true);
    if (filesteps::copyTree(source + "/help", destination + "/help", &log))
        note("copied " + destination + "/help");
    else {
        warn("cannot copy " + source + "/help");
        failed = true;
    }
    copy(source + "/" + kLicenceFile, kLicenceFile, false);
    // The setup program is copied from the path it runs from, not from the distribution folder.
    copy(m_environment.setupProgram, "setup", false);
    copy(source + "/nholiday.txt", "nholiday.txt", false);
    copy(source + "/導入の手引き.pdf", "導入の手引き.pdf", true);

    // The holiday file: a local one is overwritten only when the user says so.
    const std::string holiday = destination + "/Holiday.txt";
    // With a local holiday file present the question defaults to No; a kept file is still logged
    // so uninstall removes it, and a failed holiday copy only warns without setting failed.
    if (!filesteps::exists(holiday)
        || m_ui.message(res::setupMessage(12), PromptIcon::Question, PromptButtons::YesNo, PromptAnswer::No)
            == PromptAnswer::Yes) {
        if (filesteps::copyFile(source + "/Holiday.txt", holiday, &log))
            note("copied " + holiday);
        else
            warn("cannot copy " + source + "/Holiday.txt");
    } else {
        log.add(holiday);
        note("kept " + holiday);
    }
    if (failed)
        m_ui.message(res::setupMessage(7), PromptIcon::Stop, PromptButtons::Ok, PromptAnswer::Ok);
    return !failed;
}

void Installer::linkPrograms(const InstallPlaces &places, SetupLog &log)
{
    // A bin folder created here is logged, so it can be removed on uninstall once empty.
    if (!filesteps::ensureFolder(places.binFolder, &log)) {
        warn("cannot create " + places.binFolder);
        return;
    }
    for (const std::string &name : kLinkedPrograms) {
        const std::string target = places.programFolder + "/" + name;
        const std::string link = places.binFolder + "/" + name;
        // A program absent from the installation, such as the optional schedctl, gets no link.
        if (!filesteps::exists(target))
            continue;
        // A real file at the link name is never replaced; an existing link is replaced by
        // makeLink.
        if (filesteps::exists(link) && !filesteps::isSymlink(link)) {
            warn(link + " is another program; no link made");
            continue;
        }
        if (filesteps::makeLink(target, link, &log))
            note("linked " + link + " -> " + target);
        else
            warn("cannot link " + link);
    }
}

// ---- registration --------------------------------------------------------

int Installer::registerHere()
{
    const std::string folder = m_environment.distributionFolder;
    // The scope follows the folder's location: outside the home it is for everyone.
    InstallPlaces places = InstallPlaces::ofInstallation(folder);
    // A user registers a machine-wide program for themselves.
    if (places.forEveryone && !(installplaces::runningAsRoot() || m_commandLine.forEveryone)) {
        places = InstallPlaces::perUser();
        places.programFolder = folder;
    }
    // --for-everyone forces machine-wide places even for a folder inside the home.
    if (m_commandLine.forEveryone && !places.forEveryone) {
        places = InstallPlaces::forEveryoneOnThisMachine();
        places.programFolder = folder;
    }
    // Machine-wide registration needs root: unattended runs stop, interactive ones try an elevated
    // restart and continue here when none happened.
    if (places.forEveryone && !installplaces::runningAsRoot()) {
        if (m_commandLine.unattended) {
            m_ui.message(res::setuptext::needRoot, PromptIcon::Stop, PromptButtons::Ok, PromptAnswer::Ok);
            return 1;
        }
        if (std::optional<int> code = m_ui.restartElevated(elevatedArguments(nullptr)))
            return *code;
    }
    associationregistry::registerAssociations(m_registry, folder + "/");
    saveRegistryNote(!m_registry.hasPendingChanges());
    // What this writes belongs to the installation when there is one here.
    const std::string logPath = folder + "/" + SetupLog::kFileName;
    // When the folder holds a Setup.log the desktop files written now are added to it and saved,
    // so uninstall removes them; without one nothing is recorded.
    std::optional<SetupLog> log = SetupLog::load(logPath);
    const auto notes = [this](const std::string &line, bool warning) { m_ui.note(line, warning); };
    SetupIni::Shortcut shortcut;
    // A logged menu shortcut whose path does not end in kEntryName makes the description empty.
    if (log && !log->menuShortcut.empty() && !endsWith(log->menuShortcut, desktopintegration::kEntryName))
        shortcut.description = ""; // a menu shortcut of its own exists: keep the handler hidden
    const bool ok
        = desktopintegration::registerDesktop(places, folder, shortcut, log ? &*log : nullptr, notes);
    if (log && !log->save(logPath))
        warn("cannot update " + logPath);
    // The registered message appears even when registerDesktop failed; only the exit code reports
    // it.
    m_ui.message(res::setuptext::registered, PromptIcon::Information, PromptButtons::Ok, PromptAnswer::Ok);
    return ok ? 0 : 1;
}

// ---- uninstallation ------------------------------------------------------

std::string Installer::locateInstallation() const
{
    // Candidates in order: a --dest folder, the distribution folder, the registered App Paths
    // folder, then the default for the requested scope; the first holding a Setup.log wins.
    std::vector<std::string> candidates = { m_environment.distributionFolder };
    if (!m_commandLine.destination.empty())
        candidates.insert(candidates.begin(), m_commandLine.destination);
    if (std::optional<std::string> path
        = m_registry.string(RegistryRoot::LocalMachine, installplaces::kAppPathsKey, "Path"))
        candidates.push_back(*path);
    candidates.push_back(InstallPlaces::forScope(m_commandLine.forEveryone).programFolder);
    for (const std::string &candidate : candidates) {
        const std::string folder = installplaces::withoutFinalSlash(candidate);
        if (!folder.empty() && filesteps::exists(folder + "/" + SetupLog::kFileName))
            return folder;
    }
    return {};
}

int Installer::uninstall()
{
    // Declining exits with 1 before anything is touched.
    if (m_ui.message(
            res::setuptext::uninstallQuestion, PromptIcon::Question, PromptButtons::YesNo, PromptAnswer::Yes)
        != PromptAnswer::Yes)
        return 1;
    const std::string folder = locateInstallation();
    // Without a located installation the scope comes from --for-everyone, otherwise from where the
    // folder lies.
    InstallPlaces places = folder.empty() ? InstallPlaces::forScope(m_commandLine.forEveryone)
                                          : InstallPlaces::ofInstallation(folder);
    if (places.forEveryone && !installplaces::runningAsRoot()) {
        if (m_commandLine.unattended) {
            m_ui.message(res::setuptext::needRoot, PromptIcon::Stop, PromptButtons::Ok, PromptAnswer::Ok);
            return 1;
        }
        if (std::optional<int> code = m_ui.restartElevated(elevatedArguments(nullptr)))
            return *code;
    }
    m_ui.beginWork();
    const auto notes = [this](const std::string &line, bool warning) { m_ui.note(line, warning); };
    // UninstallProgram 2.: the keys.
    associationregistry::deleteInstallationKeys(m_registry);
    SetupLog log;
    if (folder.empty()) {
        note("no installation with a Setup.log was found; removing the registration only");
    } else {
        // 3. What Setup.log lists, then Setup.log.
        const std::string logPath = folder + "/" + SetupLog::kFileName;
        // An unreadable log gives an empty one, so only the fixed list, the links and empty
        // folders are cleared.
        log = SetupLog::load(logPath).value_or(SetupLog {});
        removeLogged(log);
        filesteps::removeFile(logPath);
        // 4. The fixed list (what earlier versions and the distribution leave).
        for (const std::string &name : fixedFiles()) {
            const std::string path = folder + "/" + name;
            if (filesteps::exists(path) && filesteps::removeFile(path))
                note("removed " + path);
        }
        filesteps::removeFolderIfEmpty(folder + "/help");
        // Links into the program folder, whoever made them.
        for (const std::string &name : kLinkedPrograms) {
            const std::string link = places.binFolder + "/" + name;
            // The target must start with the folder plus "/", so "/opt/plannora2/schedule" does
            // not match the folder "/opt/plannora".
            if (filesteps::isSymlink(link) && filesteps::linkTarget(link).rfind(folder + "/", 0) == 0
                && filesteps::removeFile(link))
                note("removed " + link);
        }
    }
    // 5. the desktop's and the hive's associations.
    associationregistry::unregisterAssociations(m_registry);
    saveRegistryNote(!m_registry.hasPendingChanges());
    desktopintegration::unregisterDesktop(places, notes);
    // 6. A running program may delete its own file here: the folder goes now when empty.
    removeCreatedFolders(log);
    if (!folder.empty() && filesteps::removeFolderIfEmpty(folder))
        note("removed " + folder + "/");
    m_ui.endWork();
    m_ui.message(res::setuptext::uninstalled, PromptIcon::Information, PromptButtons::Ok, PromptAnswer::Ok);
    // Once confirmed, the result is 0 whatever the individual removals did.
    return 0;
}

void Installer::removeLogged(const SetupLog &log)
{
    for (const std::string &path : log.allPaths()) {
        // Entries ending in "/" are folders, left to removeCreatedFolders; relative entries are
        // ignored.
        if (path.empty() || path.back() == '/' || path[0] != '/')
            continue;
        // A link to a folder is not skipped here and is unlinked as a link.
        if (filesteps::isFolder(path) && !filesteps::isSymlink(path))
            continue; // a folder is removed below, only when empty
        if (!filesteps::exists(path))
            continue;
        if (filesteps::removeFile(path))
            note("removed " + path);
        else
            warn("cannot remove " + path);
    }
}

void Installer::removeCreatedFolders(const SetupLog &log)
{
    std::vector<std::string> folders;
    for (const std::string &path : log.made) {
        // Only absolute entries with a trailing "/" count as folders setup made; the size check
        // excludes "/" itself.
        if (path.size() > 1 && path.back() == '/' && path[0] == '/')
            folders.push_back(installplaces::withoutFinalSlash(path));
    }
    // Deepest first.
    std::sort(folders.begin(), folders.end(), [](const std::string &a, const std::string &b) {
        // Sorting by slash count puts "/a/b/c" (3) before "/a/b" (2), so a child is emptied before
        // its parent is tried; folders of equal depth cannot contain each other.
        return std::count(a.begin(), a.end(), '/') > std::count(b.begin(), b.end(), '/');
    });
    namespace fs = std::filesystem;
    for (const std::string &folder : folders) {
        // Vanished folders and links to folders are skipped, so removal never follows a link.
        if (!filesteps::isFolder(folder) || filesteps::isSymlink(folder))
            continue;
        std::error_code error;
        // A MIME database we created holds only what update-mime-database
        // generated once no package is left in it.
        if (endsWith(folder, "/mime")
            && (!filesteps::isFolder(folder + "/packages") || fs::is_empty(folder + "/packages", error))) {
            if (fs::remove_all(folder, error) > 0 && !error)
                note("removed " + folder + "/");
            continue;
        }
        // Likewise the desktop database of an applications folder.
        if (endsWith(folder, "/applications")) {
            // An applications folder holding nothing but mimeinfo.cache, or nothing at all, loses
            // the cache so the rmdir below can succeed.
            bool onlyCache = true;
            for (const fs::directory_entry &entry : fs::directory_iterator(folder, error))
                onlyCache = onlyCache && entry.path().filename() == "mimeinfo.cache";
            if (onlyCache)
                filesteps::removeFile(folder + "/mimeinfo.cache");
        }
        if (filesteps::removeFolderIfEmpty(folder))
            note("removed " + folder + "/");
    }
}
