#pragma once

#include "setup/install_places.h"
#include "setup/setup_command_line.h"
#include "setup/setup_ini.h"
#include "setup/setup_log.h"
#include "setup/setup_ui.h"

#include <optional>
#include <string>

class Registry;

// The steps of installation and uninstallation and the "/register"
// switch, without any window: questions and reports go through
// SetupUi. Every operation returns the exit code of `setup`: 0 done, 1
// failed or cancelled.
class Installer {
public:
    struct Environment {
        std::string distributionFolder; // the folder of the running setup, without final "/"
        std::string setupProgram; // the running setup's file
    };

    Installer(Registry &registry, SetupUi &ui, SetupCommandLine commandLine, Environment environment);

    int run();
    int install(bool welcomeForced);
    int uninstall();
    int registerHere();

    // Names the presence check looks for in the distribution folder, in order.
    static const std::vector<std::string> &requiredFiles();
    // The Linux form of UninstallProgram's fixed list (below the program folder).
    static const std::vector<std::string> &fixedFiles();
    static constexpr const char *kLicenceFile = "使用許諾契約書.txt";

private:
    bool checkPresence(const std::string &source);
    bool loadIni(const std::string &source, SetupIni &ini);
    bool confirmAndAgree(const std::string &source, bool configured);
    std::optional<int> chooseDestination(
        const SetupIni &ini, bool configured, SetupUi::DestinationChoice &choice, SetupLog &createdFolders);
    int installInto(const SetupUi::DestinationChoice &choice, const SetupIni::Shortcut &shortcut,
        const SetupLog &createdFolders);
    std::string locateInstallation() const;
    bool installFiles(const std::string &destination, SetupLog &log);
    void linkPrograms(const InstallPlaces &places, SetupLog &log);
    bool saveRegistryNote(bool saved);
    void removeLogged(const SetupLog &log);
    void removeCreatedFolders(const SetupLog &log);
    std::vector<std::string> elevatedArguments(const SetupUi::DestinationChoice *choice) const;
    void note(const std::string &line) const;
    void warn(const std::string &line) const;

    Registry &m_registry;
    SetupUi &m_ui;
    SetupCommandLine m_commandLine;
    Environment m_environment;
};
