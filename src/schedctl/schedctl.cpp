/*
 * Implements schedctl, a command-line tool for month schedule files and group files. runSchedctl
 * maps the first argument to a command function, which gets the remaining arguments and both
 * streams and returns the exit code: 0 success, 1 failure, 2 bad usage, 3 a refused overlap. The
 * reading commands load a file and print tab-separated lines with control characters escaped. add,
 * delete and repair change the file through ScheduleFile and ScheduleFileRepair. Extra commands
 * passed in join the built-in ones, together with their usage texts.
 */
#include "schedctl/schedctl.h"

#include "app/search/schedule_search.h"
#include "app/search/search_row.h"
#include "group/c_group.h"
#include "platform/deny_write_file.h"
#include "platform/prompter.h"
#include "platform/standard_folders.h"
#include "storage/member_directory.h"
#include "storage/schedule_file.h"
#include "storage/schedule_file_repair.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <ostream>

namespace {

constexpr int kOk = 0, kFailure = 1, kUsage = 2, kOverlap = 3;
// Number of the board's write-failure message, shown when a write returns a negative result other
// than the overlap code.
constexpr int kMessageWriteFailed = 7;

const char kMainUsage[] = "Usage: schedctl COMMAND FILE.sch [ARGUMENTS]\n"
                          "       schedctl group FILE.group\n"
                          "       schedctl search FILE.group TEXT FROM TO\n"
                          "\n"
                          "Commands:\n"
                          "  dump     print every record, one tab-separated line each\n"
                          "  verify   check the records and the end of the file\n"
                          "  add      add a schedule (with the write hold and the overlap rule)\n"
                          "  delete   delete a schedule\n"
                          "  repair   repair damaged targets or cut off an unreadable tail\n"
                          "  group    print a group and its members\n"
                          "  search   find a group's schedules by text over a period\n"
                          "\n"
                          "schedctl COMMAND --help describes one command.\n";

// Keyed by command name; runSchedctl copies this map and prints an entry for --help or after a
// command returns 2.
const std::map<std::string, std::string> kCommandUsage = {
    { "dump",
        "Usage: schedctl dump FILE.sch\n"
        "Prints one line per record: index, kind, kind-and-flags, target, superseded (0/1),\n"
        "member, start, end, updated, colour, content, registrant, remarks, protection.\n"
        "A torn tail is reported on stderr.\n" },
    { "verify",
        "Usage: schedctl verify FILE.sch\n"
        "Exit 0 when clean; 1 when records point forwards, the file ends in a torn\n"
        "record or holds damaged data (each listed); 2 when the file cannot be read.\n" },
    { "add",
        "Usage: schedctl add FILE.sch MEMBER START END CONTENT [--exclusive | --group FILE.group]\n"
        "START and END as YYYY-MM-DDTHH:MM; START must lie in the file's month.\n"
        "--exclusive makes MEMBER one that refuses\n"
        "overlaps (a room); --group takes MEMBER and its overlap rule from the group.\n"
        "Prints the new record's index. Exit 3 for a refused overlap.\n" },
    { "group",
        "Usage: schedctl group FILE.group\n"
        "Prints the group's name and flags, then one line per member: index, display\n"
        "name, code, remarks, flags.\n" },
    { "search",
        "Usage: schedctl search FILE.group TEXT FROM TO\n"
        "Prints the group's schedules whose content or remarks contain TEXT and that\n"
        "lie within FROM to TO (YYYYMMDD, ends in either order), newest first, one\n"
        "tab-separated line each: date and time, member, content.\n"
        "Exit 0 when something was found, 1 when nothing was.\n" },
    { "delete",
        "Usage: schedctl delete FILE.sch INDEX\n"
        "Deletes the schedule of record INDEX (not one already deleted). Prints the new\n"
        "record's index.\n" },
    { "repair",
        "Usage: schedctl repair FILE.sch --targets\n"
        "       schedctl repair FILE.sch --tail [--keep-last]\n"
        "       schedctl repair FILE.sch --salvage\n"
        "--targets turns transactions with impossible targets into marker records;\n"
        "--tail cuts off everything after the last readable record (and that record\n"
        "too unless --keep-last); --salvage keeps every record that can be read after\n"
        "damaged data and lists what it dropped (offset and bytes), a marker record\n"
        "taking the place of each damaged stretch between records. A backup is\n"
        "written beside the file first. Prints changed or unchanged; exit 1 when the\n"
        "file cannot be held, read or written.\n" },
};

// The only members schedctl knows: MEMBER of an add, a person unless told otherwise.
class SingleMember : public MemberDirectory {
public:
    // Overlap is allowed only for the given code and only when it is not exclusive; any other code
    // is treated as refusing overlaps, and every code reports restriction mode 0.
    SingleMember(StoredText code, bool exclusive)
        : m_code(std::move(code))
        , m_exclusive(exclusive)
    {
    }
    bool allowsOverlap(const StoredText &code) const override { return code == m_code && !m_exclusive; }
    int restrictionMode(const StoredText &) const override { return 0; }

private:
    StoredText m_code;
    bool m_exclusive;
};

// Declared here so the StoredText overload below can call the string version defined further down.
std::string escaped(const std::string &text);

std::string escaped(const StoredText &text)
{
    return escaped(text.utf8());
}

// A text given on the command line, refused (naming the character) when
// Shift-JIS cannot hold it.
bool typedText(const std::string &utf8, StoredText &text, std::ostream &err)
{
    // fromTyped fills character with the character it cannot convert; that name is printed only on
    // failure, and text is left untouched then.
    std::string character;
    std::optional<StoredText> typed = StoredText::fromTyped(utf8, &character);
    if (!typed) {
        err << "schedctl: \"" << character << "\" has no Shift-JIS form and cannot be stored\n";
        return false;
    }
    text = std::move(*typed);
    return true;
}

std::string escaped(const std::string &text)
{
    // Backslash is doubled first so the escapes stay unambiguous; a tab becomes \t, so a content
    // of a<TAB>b prints as a\tb and cannot split the tab-separated fields or the
    // one-line-per-record output.
    std::string out;
    for (char c : text) {
        switch (c) {
        case '\\':
            out += "\\\\";
            break;
        case '\t':
            out += "\\t";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\n':
            out += "\\n";
            break;
        default:
            out += c;
        }
    }
    return out;
}

std::string hex(uint32_t value)
{
    char buffer[16];
    // Always eight hex digits after a 0x prefix, so 0x80FF00 prints as 0x0080FF00.
    std::snprintf(buffer, sizeof buffer, "0x%08X", value);
    return buffer;
}

std::string dateText(const DateTime &time)
{
    // A null time prints as null and a time whose fields cannot be taken prints as invalid, so
    // neither case prints digits.
    if (time.status() == DateTime::Status::Null)
        return "null";
    const auto f = time.fields();
    if (!f)
        return "invalid";
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d %02d:%02d:%02d", f->year, f->month, f->day, f->hour,
        f->minute, f->second);
    return buffer;
}

std::string kindText(const ScheduleRecord &r)
{
    // Kind bytes 0, 1 and 2 get names; any other byte prints as its decimal value, such as 7.
    switch (r.kindByte()) {
    case 0:
        return "Add";
    case 1:
        return "Modify";
    case 2:
        return "Delete";
    default:
        return std::to_string(r.kindByte());
    }
}

// "YYYY-MM-DDTHH:MM"
bool parseTime(const std::string &text, DateTime &time)
{
    int year = 0, month = 0, day = 0, hour = 0, minute = 0;
    char tail = 0;
    // A sixth conversion succeeds only when characters follow the minutes, so a count of exactly 5
    // means nothing trails; each %d reads at most its width in digits, and the built time must
    // then pass isValid.
    if (std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d%c", &year, &month, &day, &hour, &minute, &tail) != 5)
        return false;
    time = DateTime::fromFields(year, month, day, hour, minute);
    return time.isValid();
}

bool parseIndex(const std::string &text, int &index)
{
    char *end = nullptr;
    const long value = std::strtol(text.c_str(), &end, 10);
    // Refuses an empty text (which strtol would read as 0), trailing characters such as "12x",
    // negatives and anything above the largest int, so the cast cannot overflow.
    if (text.empty() || *end != '\0' || value < 0 || value > 0x7FFFFFFF)
        return false;
    index = static_cast<int>(value);
    return true;
}

// Reads the file for dump and verify; false (after saying why) when it cannot be read.
bool loadForReading(ScheduleFile &file, const std::string &path, std::ostream &err)
{
    // Opened to say what is wrong with it; the load reads it.
    ReadOnlyFile probe;
    // The probe only picks the message: a missing file, something that is not a regular file and
    // an oversized file each get their own wording before load is tried.
    FileOpenResult opened = probe.open(path);
    // A size over kLargestReadFile is reported as too large even though the open succeeded.
    if (opened == FileOpenResult::Ok && probe.size() > kLargestReadFile)
        opened = FileOpenResult::TooLarge;
    switch (opened) {
    case FileOpenResult::Ok:
        break;
    case FileOpenResult::NotRegular:
        err << "schedctl: " << path << " is not a regular file\n";
        return false;
    case FileOpenResult::TooLarge:
        err << "schedctl: " << path << " is too large for a month file\n";
        return false;
    default:
        err << "schedctl: cannot read " << path << "\n";
        return false;
    }
    file.setPath(path);
    // A failing load returns false without a message from this function.
    if (!file.load())
        return false;
    // A read error mid-file: what was read is not the file.
    if (file.readFailed()) {
        err << "schedctl: cannot read " << path << "\n";
        return false;
    }
    return true;
}

// What the bytes after the last complete record are, in words.
std::string tailText(ScheduleFile &file)
{
    // None gives an empty string, which verify takes as a clean end; Torn reports the byte count,
    // and any other state reports the unreadable stretch from the offset where complete records
    // stop.
    const ScheduleFile::Tail tail = file.inspectTail();
    if (tail == ScheduleFile::Tail::None)
        return std::string();
    if (tail == ScheduleFile::Tail::Torn)
        return "torn tail: " + std::to_string(file.tornTailBytes())
            + " bytes after the last complete record\n";
    return "damaged: " + std::to_string(file.tornTailBytes()) + " bytes from offset "
        + std::to_string(file.completeBytes())
        + " cannot be read (not a torn tail; see schedctl repair --salvage)\n";
}

int commandDump(const std::vector<std::string> &args, std::ostream &out, std::ostream &err)
{
    if (args.size() != 1)
        return kUsage;
    ScheduleFile file;
    if (!loadForReading(file, args[0], err))
        return kFailure;
    // Records are resolved before the loop, which asks isSuperseded for each index.
    file.resolveAll();
    for (int i = 0; i < file.recordCount(); ++i) {
        const ScheduleRecord r = file.view(i);
        out << i << '\t' << kindText(r) << '\t' << hex(r.kindAndFlags) << '\t' << r.target << '\t'
            << (file.isSuperseded(i) ? 1 : 0) << '\t' << escaped(r.memberCode) << '\t' << dateText(r.start)
            << '\t' << dateText(r.end) << '\t' << dateText(r.updated) << '\t' << hex(r.colour) << '\t'
            << escaped(r.content) << '\t' << escaped(r.registrant) << '\t' << escaped(r.remarks) << '\t'
            << escaped(r.protection) << '\n';
    }
    // The tail report goes to err so out holds only record lines; dump still exits 0 with a torn
    // or damaged tail.
    err << tailText(file);
    return kOk;
}

int commandVerify(const std::vector<std::string> &args, std::ostream &out, std::ostream &err)
{
    if (args.size() != 1)
        return kUsage;
    ScheduleFile file;
    // An unreadable file gives 2 here, unlike dump's 1, matching verify's usage text; runSchedctl
    // does not print usage for this case.
    if (!loadForReading(file, args[0], err))
        return kUsage;
    bool damaged = false;
    // Each record from index 1 on must target an earlier record. The target is compared as
    // unsigned, so a negative target such as -1 becomes a huge value and is reported too; record 0
    // is not checked.
    for (int i = 1; i < file.recordCount(); ++i) {
        const int32_t target = file.view(i).target;
        if (static_cast<uint32_t>(target) >= static_cast<uint32_t>(i)) {
            out << "record " << i << ": target " << target << " does not point backwards\n";
            damaged = true;
        }
    }
    const std::string tail = tailText(file);
    out << tail;
    // Any forward target, nonempty tail report or read failure makes the exit 1.
    damaged = damaged || !tail.empty() || file.readFailed();
    return damaged ? kFailure : kOk;
}

int writeResult(int result, std::ostream &out, std::ostream &err)
{
    // The overlap code is tested before the general negative check so it gets exit 3 and its own
    // text; other negative results show the board's message through the prompter and give 1, and a
    // nonnegative result is the new record's index, printed on out.
    if (result == ScheduleFile::kOverlap) {
        err << "schedctl: the time overlaps another schedule of this member\n";
        return kOverlap;
    }
    if (result < 0) {
        Prompter::current().showMessage(kMessageWriteFailed, PromptIcon::Stop);
        return kFailure;
    }
    out << result << "\n";
    return kOk;
}

int commandAdd(const std::vector<std::string> &args, std::ostream &out, std::ostream &err)
{
    // Five arguments plain, six when the last is --exclusive, seven when the sixth is --group
    // followed by the group file; any other shape is usage.
    const bool exclusive = args.size() == 6 && args[5] == "--exclusive";
    const bool withGroup = args.size() == 7 && args[5] == "--group";
    if (args.size() != 5 && !exclusive && !withGroup)
        return kUsage;
    ScheduleRecord r;
    if (!parseTime(args[2], r.start) || !parseTime(args[3], r.end)) {
        err << "schedctl: times are written YYYY-MM-DDTHH:MM\n";
        return kUsage;
    }
    // An end equal to the start is accepted; only an earlier end is refused.
    if (r.end < r.start) {
        err << "schedctl: the end lies before the start\n";
        return kUsage;
    }
    // A schedule lives in the month of its start: one written into another
    // month's file would never be shown.
    int year = 0, month = 0;
    const auto start = r.start.fields();
    // monthOfPath takes year and month from the file name; a name it cannot parse, or a start in
    // another month, is refused.
    if (!ScheduleFile::monthOfPath(args[0], year, month) || !start || start->year != year
        || start->month != month) {
        err << "schedctl: the start must lie in the month of the file (NAMEYYYYMM.sch)\n";
        return kUsage;
    }
    if (args[1].empty()) {
        err << "schedctl: the member code is empty\n";
        return kUsage;
    }
    // Member code and content must convert to Shift-JIS; the error names the character that
    // cannot.
    if (!typedText(args[1], r.memberCode, err) || !typedText(args[4], r.content, err))
        return kUsage;
    r.registrant = StoredText::fromUtf8(standardfolders::accountName());
    // Every schedule added here gets this same colour, the current time as its update time and the
    // account name as registrant.
    r.colour = 0x80FF00;
    r.updated = DateTime::now();
    SingleMember member(r.memberCode, exclusive);
    CGroup group;
    if (withGroup) {
        if (!group.ReadFile(args[6]))
            return kFailure;
        // The member must be a direct member of the group; a missing code or a reference gives 1.
        const GroupMember *found = group.findByCode(r.memberCode);
        if (!found) {
            err << "schedctl: the group has no member " << r.memberCode.utf8() << "\n";
            return kFailure;
        }
        // A reference's schedules belong to the other group's files.
        if (found->isReference()) {
            err << "schedctl: " << r.memberCode.utf8() << " is a reference to a member of another group\n";
            return kFailure;
        }
    }
    // With --group the group decides overlaps; otherwise the SingleMember built from the arguments
    // does, allowing them unless --exclusive was given.
    ScheduleFile file(withGroup ? static_cast<const MemberDirectory *>(&group) : &member);
    file.setPath(args[0]);
    return writeResult(file.add(r), out, err);
}

int commandGroup(const std::vector<std::string> &args, std::ostream &out, std::ostream &)
{
    if (args.size() != 1)
        return kUsage;
    CGroup group;
    if (!group.ReadFile(args[0]))
        return kFailure;
    // First line: escaped group name and flags in hex; then one line per member, in the order
    // members() returns them.
    out << escaped(group.name()) << '\t' << hex(group.flags()) << '\n';
    for (const GroupMember &member : group.members()) {
        out << member.index << '\t' << escaped(member.displayName()) << '\t' << escaped(member.code) << '\t'
            << escaped(member.remarks) << '\t' << hex(member.flags) << '\n';
    }
    return kOk;
}

// The search dialog's rows, for scripts.
int commandSearch(const std::vector<std::string> &args, std::ostream &out, std::ostream &err)
{
    if (args.size() != 4 || args[1].empty())
        return kUsage;
    // fromTexts parses both YYYYMMDD ends; the error text states the years it accepts.
    const auto period = SearchPeriod::fromTexts(args[2], args[3]);
    if (!period) {
        err << "schedctl: the period must be given as YYYYMMDD (years 1600 to 2400)\n";
        return kUsage;
    }
    CGroup group;
    if (!group.ReadFile(args[0]))
        return kFailure;
    ScheduleSearch search(group.path(), args[1], *period);
    const std::vector<ScheduleRecord> found = search.searchAll();
    // Unreadable month files are listed on err but do not fail the search; only an empty result
    // gives 1.
    for (const std::string &path : search.unreadableFiles())
        err << "schedctl: cannot read " << path << "\n";
    for (const ScheduleRecord &record : found) {
        const SearchRow row = SearchRow::of(record, group);
        out << escaped(row.when) << '\t' << escaped(row.member) << '\t' << escaped(row.content) << '\n';
    }
    return found.empty() ? kFailure : kOk;
}

int commandDelete(const std::vector<std::string> &args, std::ostream &out, std::ostream &err)
{
    int index = 0;
    if (args.size() != 2 || !parseIndex(args[1], index))
        return kUsage;
    ScheduleFile file;
    file.setPath(args[0]);
    // A negative count is failure, with nothing printed here. The later early returns call unlock
    // before reporting, while the successful path leaves the file to remove.
    if (file.count() < 0)
        return kFailure;
    // Indexes are checked against recordCount; parseIndex has already refused negatives.
    if (index >= file.recordCount()) {
        file.unlock();
        err << "schedctl: the file has no record " << index << "\n";
        return kFailure;
    }
    if (file.isDeleted(index)) {
        file.unlock();
        err << "schedctl: the schedule of record " << index << " is already deleted\n";
        return kFailure;
    }
    return writeResult(file.remove(index, StoredText::fromUtf8(standardfolders::accountName())), out, err);
}

int commandRepair(const std::vector<std::string> &args, std::ostream &out, std::ostream &err)
{
    // With no arguments the path is empty, but then no branch matches, so the function returns 2
    // before the path is used.
    ScheduleFileRepair repair(args.empty() ? std::string() : args[0]);
    ScheduleFileRepair::Result result;
    if (args.size() == 2 && args[1] == "--targets")
        result = repair.repairTargets();
    else if (args.size() == 2 && args[1] == "--tail")
        result = repair.truncateTail(false);
    else if (args.size() == 3 && args[1] == "--tail" && args[2] == "--keep-last")
        result = repair.truncateTail(true);
    else if (args.size() == 2 && args[1] == "--salvage")
        result = repair.salvage();
    else
        return kUsage;
    // A file that could not be held, or a failed repair, gives 1; args has at least two entries
    // here, so args[0] and args[1] below exist.
    if (!repair.held() || result == ScheduleFileRepair::Result::Failed) {
        err << "schedctl: " << args[0] << " was not repaired\n";
        return kFailure;
    }
    // Only salvage lists what it dropped and counts the kept and marker records.
    if (args[1] == "--salvage") {
        const recordscan::Salvage &salvaged = repair.salvaged();
        for (const recordscan::Salvage::Gap &gap : salvaged.dropped)
            out << "dropped " << gap.length << " bytes at offset " << gap.offset << "\n";
        out << "kept " << salvaged.records << " records";
        if (salvaged.placeholders > 0)
            out << " and " << salvaged.placeholders << " marker records in place of damaged ones";
        out << "\n";
    }
    out << (result == ScheduleFileRepair::Result::Changed ? "changed" : "unchanged") << "\n";
    // The backup path goes to err, so out holds only the report.
    if (!repair.backupPath().empty())
        err << "backup: " << repair.backupPath() << "\n";
    return kOk;
}

} // namespace

int runSchedctl(const std::vector<std::string> &arguments, std::ostream &out, std::ostream &err)
{
    // The built-in commands alone.
    return runSchedctl(arguments, out, err, {});
}

int runSchedctl(const std::vector<std::string> &arguments, std::ostream &out, std::ostream &err,
    const std::vector<SchedctlCommand> &more)
{
    using Command = std::function<int(const std::vector<std::string> &, std::ostream &, std::ostream &)>;
    // Built-in commands keyed by name; an entry of more with the same name replaces the built-in
    // one.
    std::map<std::string, Command> commands = { { "dump", commandDump }, { "verify", commandVerify },
        { "add", commandAdd }, { "delete", commandDelete }, { "repair", commandRepair },
        { "group", commandGroup }, { "search", commandSearch } };
    std::map<std::string, std::string> usage = kCommandUsage;
    std::string mainUsage = kMainUsage;
    for (const SchedctlCommand &command : more) {
        commands[command.name] = command.run;
        usage[command.name] = command.usage;
        // Only the first line of each added usage, newline included, joins the main usage.
        mainUsage += command.usage.substr(0, command.usage.find('\n') + 1);
    }

    // No arguments print the usage on err with exit 2; --help or -h print it on out with exit 0.
    if (arguments.empty() || arguments[0] == "--help" || arguments[0] == "-h") {
        (arguments.empty() ? err : out) << mainUsage;
        return arguments.empty() ? kUsage : kOk;
    }
    const auto command = commands.find(arguments[0]);
    if (command == commands.end()) {
        err << "schedctl: unknown command '" << arguments[0] << "'\n" << mainUsage;
        return kUsage;
    }
    const std::vector<std::string> rest(arguments.begin() + 1, arguments.end());
    // --help anywhere after the command name prints that command's usage and runs nothing.
    if (std::find(rest.begin(), rest.end(), "--help") != rest.end()) {
        out << usage.at(arguments[0]);
        return kOk;
    }
    const int code = command->second(rest, out, err);
    // Usage follows a 2 except when verify got exactly one argument, where 2 means the file could
    // not be read.
    if (code == kUsage && !(arguments[0] == "verify" && rest.size() == 1))
        err << usage.at(arguments[0]);
    return code;
}
