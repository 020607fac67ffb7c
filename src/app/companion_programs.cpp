/*
 * Builds program-and-argument launches for companion programs found under App Paths registry keys,
 * and starts them detached. An empty program path means the program is not installed, and start
 * then shows a message instead.
 */
#include "app/companion_programs.h"

#include "platform/process_launcher.h"
#include "platform/prompter.h"
#include "platform/registry.h"

#include <cstdio>

namespace companion {
namespace {

// Eight digits, so 5 July 2026 gives "20260705"; a date without fields gives empty text.
std::string compactDate(const DateTime &date)
{
    const auto f = date.fields();
    if (!f)
        return {};
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%04d%02d%02d", f->year, f->month, f->day);
    return buffer;
}

} // namespace

std::string appPathsKey(const std::string &programName)
{
    return "Software\\Microsoft\\Windows\\CurrentVersion\\App Paths\\" + programName;
}

std::string programPath(const Registry &registry, const std::string &programName)
{
    // Reads the key's default value; empty when the program is not registered.
    return registry.string(RegistryRoot::LocalMachine, appPathsKey(programName), "").value_or(std::string());
}

// Arguments are passed as the companion would see them after splitting its
// command line: "/secret /file:"PATH/member:CODE" arrives as "/secret" and
// "/file:PATH/member:CODE".
Launch calendarLaunch(
    const Registry &registry, bool groupOpen, const std::string &monthFilePath, const std::string &memberCode)
{
    Launch launch { programPath(registry, kAlmanor), {} };
    // Without an open group, the companion starts with no arguments.
    if (groupOpen)
        launch.arguments = { "/secret", "/file:" + monthFilePath + "/member:" + memberCode };
    return launch;
}

Launch dateAxisLaunch(
    const Registry &registry, bool canvas1st, const DateTime &date, const std::string &groupPath)
{
    const std::string gantrel = programPath(registry, kGantrel);
    const std::string tasklane = programPath(registry, kTasklane);
    // Gantrel is chosen when it is installed and either canvas1st is set or Tasklane is absent.
    const bool useGantrel = !gantrel.empty() && (canvas1st || tasklane.empty());
    if (useGantrel)
        return { gantrel, { "/date", compactDate(date), groupPath } };
    // When neither is installed, the empty launch makes start show its message.
    if (tasklane.empty())
        return {};
    const bool knowsSecret
        = !registry.string(RegistryRoot::LocalMachine, appPathsKey(kTasklane), "Ver").value_or("").empty();
    if (knowsSecret)
        return { tasklane, { "/secret", compactDate(date), groupPath } };
    return { tasklane, { groupPath } };
}

Launch noticeViewerLaunch(const Registry &registry)
{
    return { programPath(registry, kNoticor), {} };
}

bool start(const Launch &launch, int notInstalledMessage)
{
    if (launch.program.empty()) {
        Prompter::current().showMessage(notInstalledMessage, PromptIcon::Information);
        return false;
    }
    return processlauncher::startDetached(launch.program, launch.arguments);
}

// Works like the overload above, but shows literal text instead of a message id.
bool start(const Launch &launch, std::string_view notInstalledText)
{
    if (launch.program.empty()) {
        Prompter::current().show(notInstalledText, PromptIcon::Information, PromptButtons::Ok);
        return false;
    }
    return processlauncher::startDetached(launch.program, launch.arguments);
}

} // namespace companion
