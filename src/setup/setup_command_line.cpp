/*
 * Turns setup's argument vector into a SetupCommandLine: arguments starting with "--" set fields,
 * every other argument is joined into the switch text, and that text is mapped to one action by
 * exact comparison. A bad option does not stop parsing; it records a message in error and goes on,
 * leaving main to decide what to report.
 */
#include "setup/setup_command_line.h"

SetupCommandLine::Action SetupCommandLine::actionOf(const std::string &switchText)
{
    if (switchText == "/register")
        return Action::Register;
    if (switchText == "/uninstall")
        return Action::Uninstall;
    if (switchText == "/setup")
        return Action::OpenParentFolder;
    if (switchText == "/init")
        return Action::InstallWelcome;
    // Anything else means a plain install, including the empty text of a bare run or a switch
    // followed by more words, such as "/uninstall extra".
    return Action::Install;
}

SetupCommandLine SetupCommandLine::parse(const std::vector<std::string> &arguments)
{
    SetupCommandLine line;
    std::vector<std::string> rest;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string &argument = arguments[i];
        // Accepts both "--ini=FILE" and "--ini FILE"; in the second form it consumes the next
        // argument and advances the loop index, so that argument is not parsed again.
        auto takeValue = [&](std::string &into) {
            const size_t equals = argument.find('=');
            if (equals != std::string::npos) {
                into = argument.substr(equals + 1);
            } else if (i + 1 < arguments.size()) {
                into = arguments[++i];
            } else {
                line.error = "setup: " + argument + " needs a value";
            }
        };
        // The part before any "=", so "--dest=/opt/x" matches "--dest"; the flag options compare
        // the whole argument, so "--unattended=1" is an unknown option.
        const std::string name = argument.substr(0, argument.find('='));
        // An argument with a single dash or no dash at all becomes part of the switch text, not an
        // option.
        if (argument.rfind("--", 0) != 0) {
            rest.push_back(argument);
        } else if (argument == "--unattended") {
            line.unattended = true;
        } else if (argument == "--for-everyone") {
            line.forEveryone = true;
        } else if (argument == "--per-user") {
            line.forEveryone = false;
        } else if (name == "--ini") {
            takeValue(line.iniPath);
        } else if (name == "--dest") {
            takeValue(line.destination);
        } else if (name == "--type") {
            takeValue(line.setupType);
        } else if (argument == "--help") {
            line.help = true;
        } else if (argument == "--version") {
            line.version = true;
        } else {
            // Each error overwrites the previous one, so only the last bad option is reported.
            line.error = "setup: unknown option " + argument + " (see setup --help)";
        }
    }
    // Joins with single spaces: ["/register"] gives "/register", while no free arguments give ""
    // and thus Install.
    for (size_t i = 0; i < rest.size(); ++i)
        line.switchText += (i ? " " : "") + rest[i];
    line.action = actionOf(line.switchText);
    return line;
}

const char *SetupCommandLine::usage()
{
    return "Usage: setup [--unattended] [--for-everyone] [--ini FILE] [--dest FOLDER] [--type NAME]\n"
           "       setup [--unattended] [--for-everyone] /uninstall | /register\n"
           "       setup /init | /setup\n"
           "\n"
           "Installs Plannora from the folder this program lies in (the distribution\n"
           "folder), removes it again, or registers its file associations.\n"
           "\n"
           "  (nothing)       install: per user under ~/.local, or for everyone under\n"
           "                  /usr/local with --for-everyone (needs root)\n"
           "  /init           install, showing the welcome dialog\n"
           "  /uninstall      remove the installation (the files listed in Setup.log)\n"
           "  /register       (re)create the file associations for the program beside setup\n"
           "  /setup          open the folder above setup's folder\n"
           "  --unattended    no window and no question: take the default answers (or\n"
           "                  those of Setup.ini), print the steps on standard output and\n"
           "                  errors on standard error; exit 0 on success, 1 on failure\n"
           "  --for-everyone  install or remove for every user of the machine\n"
           "  --ini FILE      read the Setup.ini settings from FILE\n"
           "  --dest FOLDER   install into FOLDER instead of the proposed folder\n"
           "  --type NAME     the setup type (a section of Setup.ini)\n"
           "  --help, --version\n";
}
