/*
 * Parses the command line and answers --version and --help directly, then branches on the kind of
 * start request. /setup opens the program folder and /uninstall shows a notice. /export writes CSV
 * without any window. Any other request builds the main window, opens the request in it and runs
 * the event loop. The settings held by AppContext are saved only after the loop returns.
 */
#include "app/app_context.h"
#include "app/command_line.h"
#include "app/configured_font_qt.h"
#include "app/main_window.h"
#include "app/message_box_prompter.h"
#include "app/notice_dialog.h"
#include "app/outputs/csv_export.h"
#include "app/shell_logic.h"
#include "app/start_up.h"
#include "platform/process_launcher.h"
#include "platform/prompter.h"
#include "platform/standard_folders.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFontDatabase>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <ctime>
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
                      "  --screenshot PNG  save a picture of the window once shown, and exit\n"
                      "  --help      show this help and exit\n"
                      "  --version   show the version and exit\n"
                      "\n"
                      "Without FILE the group chosen in the settings is opened.\n";

struct Options {
    std::string commandLine; // the arguments joined by spaces
    std::string screenshot;
    bool help = false, version = false;
};

// Options are recognised anywhere among the arguments; "--screenshot" with nothing after it is
// kept as an ordinary argument. Everything else keeps its order, so "a.sch --help b" sets help and
// leaves "a.sch b".
Options parseOptions(int argc, char **argv)
{
    Options options;
    std::vector<std::string> rest;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == "--version")
            options.version = true;
        else if (argument == "--help" || argument == "-h")
            options.help = true;
        else if (argument == "--screenshot" && i + 1 < argc)
            options.screenshot = argv[++i];
        else
            rest.emplace_back(argument);
    }
    for (size_t i = 0; i < rest.size(); ++i)
        options.commandLine += (i ? " " : "") + rest[i];
    return options;
}

void useConfiguredFont(QApplication &app, const Settings &settings)
{
    QFont font(configuredFontFamily(settings.font));
    // Whatever face is chosen, the application font is always 10 points.
    font.setPointSize(10);
    app.setFont(font);
}

} // namespace

int main(int argc, char **argv)
{
    QElapsedTimer sinceStart;
    sinceStart.start();
    const Options options = parseOptions(argc, argv);
    if (options.version) {
        std::printf("schedule (Plannora) %s\n", VELMORA_VERSION);
        return 0;
    }
    if (options.help) {
        std::fputs(kUsage, stdout);
        return 0;
    }

    const std::string programFolder = standardfolders::executableFolder();
    // No AppContext exists yet, so the settings' group is unknown. This first reading only decides
    // the kind of start; the same line is read again later with the configured group.
    const StartRequest first = interpretCommandLine(options.commandLine, {});
    if (first.kind == StartRequest::Kind::Setup)
        return processlauncher::openWithDefaultHandler(programFolder) ? 0 : 1;
    if (first.kind == StartRequest::Kind::Uninstall) {
        // The notice needs a QApplication even though no main window is made.
        QApplication app(argc, argv);
        showUninstallNotice(nullptr);
        return 0;
    }

    std::srand(static_cast<unsigned>(std::time(nullptr))); // random schedule colours
    AppContext context(programFolder);
    if (first.kind == StartRequest::Kind::Export) // no window: messages go to stderr
        return runCommandLineExport(first.exportArgument, context.settings());

    // Qt takes this attribute only when it is set before the QApplication is constructed, hence
    // its place here.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts); // the advertisements' browser engine
    QApplication app(argc, argv);
    useConfiguredFont(app, context.settings());
    MainWindow window(context);
    MessageBoxPrompter prompter(&window);
    PrompterGuard guard(prompter);
    window.showPlaced();
    // The request is opened after the window is shown and the prompter is installed, so any
    // message it raises appears over the visible window.
    window.openStartRequest(interpretCommandLine(options.commandLine, context.settings().group));

    // Run on every windowed start, after the first group is opened.
    startup::registerProgramLocation(context.registry(), standardfolders::executablePath(), programFolder);
    if (startup::startedOverNetwork(standardfolders::executablePath(), context.settings().onServer))
        showNetworkStartWarning(&window, context.settings());

    if (!options.screenshot.empty()) {
        // The zero-delay timer fires once the event loop runs. It saves the grabbed window to the
        // PNG, reports the time since start on stderr, and closes the window, which ends
        // app.exec().
        QTimer::singleShot(0, &window, [&] {
            window.grab().save(QString::fromStdString(options.screenshot));
            std::fprintf(stderr, "first paint after %lld ms\n", static_cast<long long>(sinceStart.elapsed()));
            window.close();
        });
    }
    const int result = app.exec();
    // Includes what closeEvent stored, such as window placement and bar sizes.
    context.saveAtExit();
    return result;
}
