/*
 * Adds the import and html commands to schedctl. Each command checks its arguments, opens the
 * group through an application context like the board's, and returns 0, 1 or 2 as its usage text
 * states. schedctlCommands pairs each runner with its usage text, for runSchedctl to register.
 */
#include "schedctl/output_commands.h"

#include "app/app_context.h"
#include "app/outputs/csv_import.h"
#include "app/outputs/html_list.h"
#include "group/member_restrictions.h"
#include "platform/standard_folders.h"
#include "storage/schedule_file.h"

#include <ostream>

namespace {

constexpr int kOk = 0, kFailure = 1, kUsage = 2;

const char kImportUsage[]
    = "Usage: schedctl import FILE.group MEMBERCODE FILE.csv\n"
      "  import  register the lines of a CSV file for one member, one result line each\n"
      "Exit: 0 every line registered, 1 some were not, 2 bad usage or a refused member.\n";
const char kHtmlUsage[] = "Usage: schedctl html FILE.group YYYYMM [DD] OUT.html\n"
                          "  html    write the list of a month (or of one day) as an HTML page\n"
                          "Exit: 0 written, 1 the file could not be written, 2 bad usage.\n";

// Accepts exactly digits decimal characters, or a single character where two are expected, so a
// day may be "5" or "05"; "202403" with six digits gives 202403. Signs and spaces are refused.
bool parseNumber(const std::string &text, size_t digits, int &value)
{
    if (text.size() != digits && !(digits == 2 && text.size() == 1))
        return false;
    value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9')
            return false;
        value = value * 10 + (c - '0');
    }
    return true;
}

// The settings, extension and type colours of the user, as the board has them.
std::unique_ptr<AppContext> openContext(const std::string &groupPath, std::ostream &err)
{
    // On failure the reason goes to err and null is returned; both commands turn that into exit 2.
    auto context = std::make_unique<AppContext>(standardfolders::executableFolder());
    if (!context->group().ReadFile(groupPath)) {
        err << "schedctl: cannot read the group " << groupPath << "\n";
        return nullptr;
    }
    return context;
}

} // namespace

namespace outputcommands {

int runImport(const std::vector<std::string> &arguments, std::ostream &out, std::ostream &err)
{
    if (arguments.size() != 3)
        return kUsage;
    const std::unique_ptr<AppContext> context = openContext(arguments[0], err);
    if (!context)
        return kUsage;
    MemberRestrictions restrictions(context->group(), context->extension());
    CsvImport import({ &context->group(), &context->extension(), &restrictions,
        [&context] { return context->settings().user; }, {} });
    // A refused member ends the run with 2 before the CSV is read; a member limited to tentative
    // schedules still imports, with that limit passed to run.
    const int rule = import.memberRule(arguments[1]);
    if (rule == MemberRestrictions::kRefused)
        return kUsage;
    std::vector<std::string> lines;
    if (CsvImport::readLines(arguments[2], lines) != CsvImport::ReadStatus::Ok)
        return kUsage;
    // The callback writes each result text as one line on out and returns true for every line.
    const CsvImport::Result result = import.run(lines, arguments[1],
        rule == MemberRestrictions::kTentativeOnly, [&out](int, int, const std::string &text) {
            out << text << "\n";
            return true;
        });
    // Exit 0 only when the result counts every one of the CSV's lines as registered.
    return result.allRegistered(static_cast<int>(lines.size())) ? kOk : kFailure;
}

int runHtml(const std::vector<std::string> &arguments, std::ostream &out, std::ostream &err)
{
    (void)out;
    if (arguments.size() != 3 && arguments.size() != 4)
        return kUsage;
    int yearMonth = 0, day = 0;
    if (!parseNumber(arguments[1], 6, yearMonth))
        return kUsage;
    // "202403" splits into year 2024 and month 3; a month of 00 or 13 and a year below 100, such
    // as "009912", are refused.
    const int year = yearMonth / 100, month = yearMonth % 100;
    if (month < 1 || month > 12 || year < 100)
        return kUsage;
    // DD, when given, must be a real day of that month; without it day stays 0.
    if (arguments.size() == 4
        && (!parseNumber(arguments[2], 2, day) || day < 1 || day > DateTime::daysInMonth(year, month)))
        return kUsage;
    const std::unique_ptr<AppContext> context = openContext(arguments[0], err);
    if (!context)
        return kUsage;

    ScheduleFile file(&context->group());
    file.setMonth(year, month, context->group().path());
    // A month file that cannot be read gives 1, not 2, after its path is named on err.
    if (!file.load()) {
        err << "schedctl: cannot read " << file.path() << "\n";
        return kFailure;
    }
    file.resolveAll();
    HtmlListInput input;
    input.groupName = context->group().name();
    input.members = HtmlListInput::membersOf(context->group());
    std::vector<ScheduleRecord> records;
    file.listForMember(records, std::nullopt);
    for (ScheduleRecord &record : records) {
        // A deleted schedule's current transaction is its Delete record.
        if (record.isAdd() || record.isModify())
            input.schedules.push_back(std::move(record));
    }
    input.year = year;
    input.month = month;
    input.day = day;
    input.types = &context->types();
    input.written = DateTime::now();
    // The output path is the last argument whether or not DD was given.
    return htmllist::write(arguments.back(), input) ? kOk : kFailure;
}

std::vector<SchedctlCommand> schedctlCommands()
{
    return { { "import", kImportUsage, runImport }, { "html", kHtmlUsage, runHtml } };
}

} // namespace outputcommands
