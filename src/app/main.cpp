#include "app/message_box_prompter.h"
#include "platform/prompter.h"

#include <QApplication>
#include <QMainWindow>

#include <cstdio>
#include <string_view>

namespace {

const char kUsage[] = "Usage: schedule [FILE]\n"
                      "       schedule /export [-tab ]MONTH.sch,OUT.csv\n"
                      "       schedule /setup | /uninstall\n"
                      "\n"
                      "Shows the shared schedule board of a group.\n"
                      "\n"
                      "  FILE        a group file (.group), a month file (.sch) whose group is\n"
                      "              shown at the 1st of its month, or a .CASCADE line\n"
                      "              (group, tab, date yyyymmdd, tab, .CASCADE)\n"
                      "  /export     write one month of a group as CSV and exit\n"
                      "  /setup      open the program folder\n"
                      "  /uninstall  explain how to uninstall\n"
                      "  --help      show this help and exit\n"
                      "  --version   show the version and exit\n"
                      "\n"
                      "Without FILE the group chosen in the settings is opened.\n";

// Answers --help and --version before anything else starts; true when done.
bool answeredInformationOption(int argc, char **argv, int &exitCode)
{
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == "--version") {
            std::printf("schedule (Plannora) %s\n", VELMORA_VERSION);
            exitCode = 0;
            return true;
        }
        if (argument == "--help" || argument == "-h") {
            std::fputs(kUsage, stdout);
            exitCode = 0;
            return true;
        }
    }
    return false;
}

} // namespace

int main(int argc, char **argv)
{
    int exitCode = 0;
    if (answeredInformationOption(argc, argv, exitCode))
        return exitCode;

    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Plannora"));
    MessageBoxPrompter prompter(&window);
    PrompterGuard guard(prompter);
    window.show();
    return app.exec();
}
