// setup: installs, removes and registers Plannora (Parts 6.1 and 6.2).
#include "platform/registry.h"
#include "platform/standard_folders.h"
#include "setup/installer.h"
#include "setup/setup_command_line.h"
#include "setup/setup_window.h"
#include "setup/unattended_ui.h"

#include <QApplication>
#include <QIcon>

#include <cstdio>
#include <cstdlib>

namespace {

bool displayAvailable()
{
    // Any of these set to a non-empty value counts as a display; QT_QPA_PLATFORM is accepted too,
    // so an explicitly chosen platform can run without DISPLAY or WAYLAND_DISPLAY.
    for (const char *name : { "DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM" }) {
        const char *value = std::getenv(name);
        if (value && *value)
            return true;
    }
    return false;
}

} // namespace

int main(int argc, char *argv[])
{
    // Skips argv[0], the program's own name, so parsing sees only the user's arguments.
    std::vector<std::string> arguments(argv + 1, argv + argc);
    const SetupCommandLine commandLine = SetupCommandLine::parse(arguments);
    // Help is checked before version, and both before the parse error, so "--help --bogus" still
    // prints the usage and exits 0.
    if (commandLine.help) {
        std::fputs(SetupCommandLine::usage(), stdout);
        return 0;
    }
    if (commandLine.version) {
        std::printf("setup (Plannora) %s\n", VELMORA_VERSION);
        return 0;
    }
    if (!commandLine.error.empty()) {
        std::fprintf(stderr, "%s\n", commandLine.error.c_str());
        return 1;
    }

    Installer::Environment environment;
    environment.setupProgram = standardfolders::executablePath();
    environment.distributionFolder = standardfolders::executableFolder();
    Registry registry;

    // An unattended run answers through UnattendedUi and never creates a QApplication, so it works
    // without any display.
    if (commandLine.unattended) {
        UnattendedUi ui;
        Installer installer(registry, ui, commandLine, environment);
        return installer.run();
    }
    if (!displayAvailable()) {
        std::fprintf(stderr, "setup: no display; run it in a desktop session or with --unattended\n");
        return 1;
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Plannora setup"));
    QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral("plannora")));
    CSetupWindow backdrop;
    // Only the two install actions show the backdrop and parent the dialogs to it; for every other
    // action the dialogs get no parent.
    const bool installing = commandLine.action == SetupCommandLine::Action::Install
        || commandLine.action == SetupCommandLine::Action::InstallWelcome;
    WindowSetupUi ui(installing ? &backdrop : nullptr);
    SetupUiPrompter prompter(ui);
    PrompterGuard guard(prompter);
    if (installing)
        backdrop.show();
    Installer installer(registry, ui, commandLine, environment);
    const int code = installer.run();
    backdrop.close();
    return code;
}
