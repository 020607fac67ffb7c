#pragma once

#include <string>
#include <vector>

// The command line of `setup`: its switches ("/register",
// "/uninstall", "/setup", "/init"; the whole argument text, joined by single
// spaces, must equal the switch) and the options of unattended deployment.
struct SetupCommandLine {
    enum class Action { Install, InstallWelcome, Register, Uninstall, OpenParentFolder };

    Action action = Action::Install;
    std::string switchText; // the arguments that are not options, joined
    bool unattended = false; // --unattended: no window, answers by default
    bool forEveryone = false; // --for-everyone (else per user)
    std::string iniPath; // --ini FILE
    std::string destination; // --dest FOLDER
    std::string setupType; // --type NAME
    bool help = false;
    bool version = false;
    std::string error; // an unknown option or a missing value

    static SetupCommandLine parse(const std::vector<std::string> &arguments);
    static Action actionOf(const std::string &switchText);
    static const char *usage();
};
