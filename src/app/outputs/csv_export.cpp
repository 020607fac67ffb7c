/*
 * Builds and writes the CSV exports of schedules. The interactive export turns the board's
 * schedules into lines sorted by start; the command-line export reads a month file and the group
 * file that owns it. Both go through fileBytes, which adds CR LF line ends and converts the text
 * from UTF-8 to Shift-JIS. They are then written by writeFile, which writes a temporary file
 * beside the target and renames it over the target. runCommandLineExport parses "[-tab
 * ]MONTH.sch,OUT", loads the group before the month because the ScheduleFile reads through it,
 * then refuses an output that is one of its inputs. Every failure is reported through the
 * Prompter.
 */
#include "app/outputs/csv_export.h"

#include "app/settings.h"
#include "group/c_group.h"
#include "group/text_file.h"
#include "group/type_palette.h"
#include "platform/prompter.h"
#include "platform/stored_path.h"
#include "platform/text_codec.h"
#include "res/csv_texts.h"
#include "res/format.h"
#include "res/group_texts.h"
#include "res/strings.h"
#include "storage/schedule_file.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Message numbers handed to res::message or to the Prompter.
constexpr int kMessageWriteFailed = 7;
constexpr int kMessageCannotOpen = 16;
constexpr int kMessageGroupNotFound = 57376;
constexpr int kMessageNotMonthFile = 57404;
constexpr int kMessageNoComma = 57405;

// The fixed headers are kept with commas; tab separation swaps each comma for a tab. Only headers
// pass through here, so no user text is changed.
std::string withTabs(std::string_view text, bool tabSeparated)
{
    std::string out(text);
    if (tabSeparated)
        std::replace(out.begin(), out.end(), ',', '\t');
    return out;
}

void appendField(std::string &line, char separator, std::string_view field)
{
    line += separator;
    line += field;
}

std::string upperExtension(const std::string &path)
{
    // The text after the last dot of the whole path, upper-cased, so "a.Sch" gives "SCH". A path
    // without a dot gives an empty string.
    const size_t dot = path.rfind('.');
    std::string extension = dot == std::string::npos ? std::string() : path.substr(dot + 1);
    for (char &c : extension)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return extension;
}

bool exists(const std::string &path)
{
    struct stat st { };
    return ::stat(path.c_str(), &st) == 0;
}

// Whether two paths name the same file (through links and letter case alike).
bool sameFile(const std::string &a, const std::string &b)
{
    // Both paths must exist. An output file not made yet never counts as the same file, so the
    // export goes ahead.
    struct stat first {
    }, second {};
    // Device and inode together identify a file, so two names reached through links or in
    // different letter case compare equal.
    return ::stat(a.c_str(), &first) == 0 && ::stat(b.c_str(), &second) == 0 && first.st_dev == second.st_dev
        && first.st_ino == second.st_ino;
}

bool writeAll(int fd, const std::string &bytes)
{
    size_t done = 0;
    while (done < bytes.size()) {
        // write may take only part of the buffer, so the loop resumes at the first unwritten byte.
        // An interrupted call is retried.
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            // A write of zero bytes would loop forever; it is turned into EIO so the caller gets a
            // reason.
            if (n == 0)
                errno = EIO;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

std::string errorTextOf(int error)
{
    const char *text = std::strerror(error);
    // strerror may yield an empty text; a fixed fallback text is used then, so the message never
    // has an empty reason.
    return text && *text ? text : std::string(res::text::errorTextUnavailable);
}

// Writes straight into the file: for devices and pipes (/dev/stdout), and
// where no file can be made beside the target. A file this call created is
// removed again when the write fails.
bool writeInPlace(const std::string &path, const std::string &bytes, bool existed, std::string &errorText)
{
    int fd;
    do {
        // O_TRUNC empties an existing file before writing, so its old bytes are gone once this
        // succeeds.
        fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        errorText = errorTextOf(errno);
        return false;
    }
    bool ok = writeAll(fd, bytes);
    // errno is saved at once, because close may overwrite it.
    int error = ok ? 0 : errno;
    // A close failure counts only when the write succeeded, so the first error is the one
    // reported.
    if (::close(fd) != 0 && ok) {
        ok = false;
        error = errno;
    }
    if (!ok) {
        errorText = errorTextOf(error);
        // A file that existed is left as the failed write left it; only a file this call created
        // is removed.
        if (!existed)
            ::unlink(path.c_str());
    }
    return ok;
}

} // namespace

CsvExportOptions CsvExportOptions::fromSettings(const Settings &settings)
{
    CsvExportOptions options;
    // Only 1 means the slash style; any other stored value reads as the long style.
    options.dateStyle = settings.csv == 1 ? DateStyle::Slash : DateStyle::Long;
    options.tabSeparated = settings.csvDelimiter == 1;
    options.withUpdated = settings.csvUpdate != 0;
    return options;
}

void CsvExportOptions::store(Settings &settings) const
{
    // The enum's values are the stored values, 0 for Long and 1 for Slash, so store and
    // fromSettings agree.
    settings.csv = static_cast<int>(dateStyle);
    settings.csvDelimiter = tabSeparated ? 1 : 0;
    settings.csvUpdate = withUpdated ? 1 : 0;
}

namespace csvexport {

std::string colourText(uint32_t colour, const TypePalette *types)
{
    if (types)
        return types->describeColour(colour);
    char hex[16];
    // Six lower-case hex digits, zero-padded. For example, 255 becomes "0000ff".
    std::snprintf(hex, sizeof hex, "%06x", colour);
    return hex;
}

std::string singleLine(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        if (c != '\r' && c != '\n')
            out += c;
    }
    return out;
}

std::string slashDate(const DateTime &date)
{
    const auto f = date.fields();
    // An invalid date gives an empty field rather than failing the line.
    if (!f)
        return {};
    char buffer[64];
    // No zero padding: the third of July 2026 becomes "2026/7/3".
    std::snprintf(buffer, sizeof buffer, "%d/%d/%d", f->year, f->month, f->day);
    return buffer;
}

std::string personalDayLabel(const DateTime &date)
{
    return date.formatShortDateWithWeekday();
}

std::string updateTimeText(const DateTime &updated, CsvExportOptions::DateStyle style)
{
    const auto f = updated.fields();
    // An invalid update time, such as a record never updated, gives an empty field.
    if (!f)
        return {};
    if (style == CsvExportOptions::DateStyle::Slash)
        return slashDate(updated) + ' ' + updated.formatTime();
    return updated.formatLongDate() + '(' + DateTime::weekdayLetter(f->dayOfWeek) + ") "
        + updated.formatTime();
}

std::string interactiveHeader(CsvExportInput::Mode mode, const CsvExportOptions &options)
{
    std::string header(options.withUpdated ? res::text::csvHeaderWithUpdated : res::text::csvHeader);
    // In list mode the first column names members, not days. Everything before the first comma is
    // replaced; a header without a comma would be replaced whole.
    if (mode == CsvExportInput::Mode::List) {
        const size_t firstComma = header.find(',');
        header.replace(0, firstComma, res::text::csvListFirstColumn);
    }
    return withTabs(header, options.tabSeparated);
}

std::string interactiveLine(const CsvExportSchedule &schedule, CsvExportInput::Mode mode,
    const CsvExportOptions &options, const TypePalette *types)
{
    const ScheduleRecord &r = schedule.record;
    const char s = options.separator();
    std::string line;
    if (mode == CsvExportInput::Mode::List) {
        line = singleLine(schedule.memberName);
    } else {
        // A schedule shown on a day other than its start day is listed under the row it appears
        // in.
        const DateTime day = schedule.rowDate.isValid() ? schedule.rowDate : r.start;
        line = options.dateStyle == CsvExportOptions::DateStyle::Slash ? slashDate(day)
                                                                       : personalDayLabel(day);
    }
    appendField(line, s, r.start.formatTime());
    appendField(line, s, r.end.formatTime());
    // A line break in any text would end the line early; none stays.
    appendField(line, s, singleLine(r.content.utf8()));
    appendField(line, s, singleLine(r.remarks.utf8()));
    appendField(line, s, singleLine(r.registrant.utf8()));
    if (options.withUpdated)
        appendField(line, s, updateTimeText(r.updated, options.dateStyle));
    appendField(line, s, colourText(r.colour, types));
    return line;
}

std::vector<std::string> interactiveLines(const CsvExportInput &input, const CsvExportOptions &options)
{
    // Pointers are sorted so the records are not copied, and stable_sort keeps the board's order
    // among equal starts.
    std::vector<const CsvExportSchedule *> order;
    order.reserve(input.schedules.size());
    for (const CsvExportSchedule &schedule : input.schedules)
        order.push_back(&schedule);
    std::stable_sort(order.begin(), order.end(), [](const CsvExportSchedule *a, const CsvExportSchedule *b) {
        // Starts are compared as seconds, so the order is by time, not by any text form.
        return a->record.start.toSeconds() < b->record.start.toSeconds();
    });
    std::vector<std::string> lines;
    lines.reserve(order.size());
    for (const CsvExportSchedule *schedule : order)
        lines.push_back(interactiveLine(*schedule, input.mode, options, input.types));
    return lines;
}

std::string commandLineHeader(bool tabSeparated)
{
    return withTabs(res::text::csvMonthHeader, tabSeparated);
}

std::string commandLineLine(
    const ScheduleRecord &r, const std::string &memberName, bool tabSeparated, const TypePalette *types)
{
    const char s = tabSeparated ? '\t' : ',';
    std::string line = singleLine(memberName);
    appendField(line, s, slashDate(r.start));
    appendField(line, s, r.start.formatTime());
    appendField(line, s, r.end.formatTime());
    appendField(line, s, singleLine(r.content.utf8()));
    appendField(line, s, singleLine(r.remarks.utf8()));
    appendField(line, s, singleLine(r.registrant.utf8()));
    appendField(line, s, colourText(r.colour, types));
    return line;
}

std::vector<std::string> commandLineLines(
    const ScheduleFile &month, const CGroup &group, bool tabSeparated, const TypePalette *types)
{
    std::vector<std::string> lines;
    if (month.path().size() < 9) // names no month file
        return lines;
    // The records are read where they lie, not copied: a month may be large.
    const MonthSchedules current = month.current();
    lines.reserve(static_cast<size_t>(current.size()));
    for (int k = 0; k < current.size(); ++k) {
        // The current record is the newest transaction of each schedule after resolveAll.
        const ScheduleRecord r = current.view(k);
        // The current transaction of a deleted schedule is its Delete record:
        // the schedule is gone, and the record names no member.
        if (!r.isAdd() && !r.isModify())
            continue;
        const GroupMember *member = group.findByCode(r.memberCode);
        // A member code that the group no longer holds still gets a line, under the fixed text for
        // a deleted member.
        const std::string name = member ? member->displayName() : std::string(res::text::deletedMember);
        lines.push_back(commandLineLine(r, name, tabSeparated, types));
    }
    return lines;
}

std::string fileBytes(const std::string &header, const std::vector<std::string> &lines)
{
    // The size is reckoned beforehand, with 2 for each CR LF, so the text is allocated once.
    size_t size = header.size() + 2;
    for (const std::string &line : lines)
        size += line.size() + 2;
    std::string text;
    text.reserve(size);
    text += header;
    text += "\r\n";
    for (const std::string &line : lines) {
        text += line;
        text += "\r\n";
    }
    // The conversion comes last, so all the building above works on UTF-8.
    return textcodec::utf8ToCp932(text);
}

bool writeFile(const std::string &path, const std::string &bytes, std::string &errorText)
{
    // An empty path is reported as a missing file, with the system's text for ENOENT.
    if (path.empty()) {
        errorText = errorTextOf(ENOENT);
        return false;
    }
    struct stat st { };
    const bool existed = ::stat(path.c_str(), &st) == 0;
    // Devices and pipes, such as /dev/stdout, cannot be replaced by renaming, so they are written
    // directly.
    if (existed && !S_ISREG(st.st_mode))
        return writeInPlace(path, bytes, existed, errorText);

    // A link is followed, so that the file it names is the one replaced.
    std::string target = path;
    if (existed) {
        // If realpath fails, the path is used as given.
        if (char *real = ::realpath(path.c_str(), nullptr)) {
            target = real;
            std::free(real);
        }
    }
    // The process id and a counter shared by all calls make each temporary name unique, both
    // between processes and between calls here. O_EXCL below refuses a name that is already taken.
    static std::atomic<unsigned> serial { 0 };
    char suffix[64];
    std::snprintf(suffix, sizeof suffix, ".%ld.%u.tmp", static_cast<long>(::getpid()), serial++);
    // A dot-prefixed name in the target's own folder: rename only replaces files atomically within
    // one file system.
    const std::string temporary
        = storedpath::folderOf(target) + "." + storedpath::fileNameOf(target) + suffix;

    int fd;
    do {
        // O_EXCL makes open fail rather than reuse or follow an existing file of that name.
        fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        const int error = errno;
        // A folder we may not create files in can still hold a file we may
        // write; anything else fails as the system said.
        if (existed && (error == EACCES || error == EPERM || error == EROFS)
            && ::access(target.c_str(), W_OK) == 0)
            return writeInPlace(target, bytes, existed, errorText);
        errorText = errorTextOf(error);
        return false;
    }
    // fsync puts the bytes on disk before the rename makes them the file, so a crash cannot leave
    // the target named but empty.
    bool ok = writeAll(fd, bytes) && ::fsync(fd) == 0;
    int error = ok ? 0 : errno;
    // The replacement keeps the mode of the file it replaces; failing to is
    // no reason to lose the export.
    if (ok && existed)
        ::fchmod(fd, st.st_mode & 07777);
    if (::close(fd) != 0 && ok) {
        ok = false;
        error = errno;
    }
    // rename replaces the target in one step, so readers see either the old file or the whole new
    // one.
    if (ok && ::rename(temporary.c_str(), target.c_str()) != 0) {
        ok = false;
        error = errno;
    }
    if (!ok) {
        ::unlink(temporary.c_str());
        errorText = errorTextOf(error);
    }
    return ok;
}

void reportWriteFailure(const std::string &path, const std::string &errorText)
{
    // The numbered message is followed by the system's reason and the path, filled into the
    // details format.
    const std::string text = std::string(res::message(kMessageWriteFailed))
        + res::format(res::text::writeFailureDetails, errorText.c_str(), path.c_str());
    Prompter::current().show(text, PromptIcon::Stop, PromptButtons::Ok);
}

} // namespace csvexport

namespace {

// "-tab " before the files asks for tab-separated values.
bool takeTabSwitch(std::string &rest)
{
    // At least seven characters are needed: "-tab", one more character, and something after it.
    if (rest.size() <= 6)
        return false;
    // The switch is matched in any letter case, such as "-TAB".
    std::string head = rest.substr(0, 4);
    for (char &c : head)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (head != "-tab")
        return false;
    // The fifth character, whatever it is, is dropped together with the switch.
    rest = rest.substr(5);
    return true;
}

} // namespace

int runCommandLineExport(const std::string &argument, const Settings &settings)
{
    std::string rest = argument;
    const bool tabSeparated = takeTabSwitch(rest);

    // The first comma splits the argument: the month file before it, the output path after it.
    const size_t comma = rest.find(',');
    if (comma == std::string::npos) {
        Prompter::current().showMessage(kMessageNoComma, PromptIcon::Stop);
        return csvexportstatus::BadUsage;
    }
    const std::string outputPath = rest.substr(comma + 1);
    // The month path is turned into POSIX form; the output path is used as given.
    const std::string monthArgument = storedpath::toPosix(rest.substr(0, comma));
    if (upperExtension(monthArgument) != "SCH") {
        Prompter::current().showMessage(kMessageNotMonthFile, PromptIcon::Exclamation);
        return csvexportstatus::BadUsage;
    }

    // "D/sales202607.sch" belongs to the group "D/sales.GROUP", whatever the
    // letter case of the name on the disk.
    const std::string stem = monthArgument.substr(0, monthArgument.size() - 4);
    const std::string groupPath
        = stem.size() >= 6 ? textfile::lookUp(stem.substr(0, stem.size() - 6) + ".GROUP") : std::string();
    TypePalette types;
    types.setUserFile(settings.typeFile);
    CGroup::Environment environment;
    environment.userName = settings.user;
    environment.types = &types;
    CGroup group(std::move(environment));
    // The existence check comes before ReadFile, and every way of failing gives the same message.
    if (groupPath.empty() || !exists(groupPath) || !group.ReadFile(groupPath)) {
        Prompter::current().showMessage(kMessageGroupNotFound, PromptIcon::Exclamation);
        return csvexportstatus::Failed;
    }

    ScheduleFile month(&group);
    // lookUp finds the month file on the disk regardless of letter case, and month.path() then
    // holds the name that was found.
    month.setPath(textfile::lookUp(monthArgument));
    if (!month.load()) {
        Prompter::current().show(std::string(res::message(kMessageCannotOpen))
                + res::format(res::text::fileNameSuffix, month.path().c_str()),
            PromptIcon::Exclamation, PromptButtons::Ok);
        return csvexportstatus::Failed;
    }
    // The month must be resolved before commandLineLines reads the current version of each
    // schedule.
    month.resolveAll();
    // A slip of the hand ("a.sch,a.sch") must not turn a month of the
    // group's schedules, or the group itself, into a CSV file.
    if (sameFile(outputPath, month.path()) || sameFile(outputPath, groupPath)) {
        Prompter::current().show(res::format(res::text::csvOutputIsInput, outputPath.c_str()),
            PromptIcon::Stop, PromptButtons::Ok);
        return csvexportstatus::BadUsage;
    }

    const std::vector<std::string> lines = csvexport::commandLineLines(month, group, tabSeparated, &types);
    // The whole file is built in memory first; nothing touches the output path until writeFile.
    const std::string bytes = csvexport::fileBytes(csvexport::commandLineHeader(tabSeparated), lines);
    std::string errorText;
    if (!csvexport::writeFile(outputPath, bytes, errorText)) {
        csvexport::reportWriteFailure(outputPath, errorText);
        return csvexportstatus::Failed;
    }
    return csvexportstatus::Written;
}
