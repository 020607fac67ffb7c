/*
 * Reads a CSV file of schedule lines and registers each line as a schedule for one member.
 * readLines loads the file's bytes and splits them into lines, refusing oversized files. run
 * passes each line to importLine, which parses it with parseLine and builds a record with
 * newRecord from the Context's group, user name, clock and restrictions. It then adds the record
 * through ScheduleRegistration. Every line gets a result text, and the caller's LineDone callback
 * can end the run between lines. memberRule gives the member's rule, which callers use to refuse
 * the import or make it tentative.
 */
#include "app/outputs/csv_import.h"

#include "board/edit/bulk_registration.h"
#include "board/edit/schedule_registration.h"
#include "group/c_group.h"
#include "group/member_restrictions.h"
#include "group/text_file.h"
#include "platform/extension_component.h"
#include "platform/prompter.h"
#include "platform/text_codec.h"
#include "res/format.h"
#include "res/group_texts.h"
#include "res/output_texts.h"
#include "res/strings.h"

#include <cctype>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace {

constexpr int kMessageCannotOpen = 16;
constexpr int kMessageTooManyLines = 57429;

// The number a text begins with as the C library's decimal conversion
// reads it: leading blanks, a sign, then digits; 0 when there are none.
// Only two or four characters are ever read, so nothing can overflow.
int decimalPrefix(std::string_view text)
{
    // Examples: " 7" gives 7, "-3" gives -3 and "ab" gives 0. Digits stop at the first non-digit,
    // so "1x" gives 1.
    size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i])))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    int value = 0;
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i)
        value = value * 10 + (text[i] - '0');
    return negative ? -value : value;
}

int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Splits at every comma with no quoting, so "a,,b" gives three fields with an empty middle one,
// and a line without commas gives one field. The views point into line, so line must outlive the
// result.
std::vector<std::string_view> splitFields(std::string_view line)
{
    // A comma is never the second byte of a Shift-JIS character, so the
    // stored bytes can be split as they are.
    std::vector<std::string_view> fields;
    size_t from = 0;
    for (;;) {
        const size_t comma = line.find(',', from);
        if (comma == std::string_view::npos) {
            fields.push_back(line.substr(from));
            return fields;
        }
        fields.push_back(line.substr(from, comma - from));
        from = comma + 1;
    }
}

// Reads a regular file up to the size it had when opened.
bool readBytes(const std::string &path, std::string &bytes)
{
    int fd;
    do {
        // O_NONBLOCK keeps the open from waiting on a FIFO or device, which the regular-file check
        // below then refuses. An open interrupted by a signal is retried.
        fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0)
        return false;
    struct stat st { };
    // Anything that is not a regular file, or is larger than kMaxFileBytes, is refused before
    // reading, so bytes is never sized beyond that limit.
    bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size >= 0
        && st.st_size <= CsvImport::kMaxFileBytes;
    if (ok) {
        bytes.resize(static_cast<size_t>(st.st_size));
        size_t done = 0;
        while (done < bytes.size()) {
            const ssize_t n = ::read(fd, bytes.data() + done, bytes.size() - done);
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0) {
                ok = false;
                break;
            }
            if (n == 0)
                break; // shrunk meanwhile: what is there
            done += static_cast<size_t>(n);
        }
        bytes.resize(done);
    }
    ::close(fd);
    if (!ok)
        bytes.clear();
    return ok;
}

} // namespace

CsvImport::CsvImport(Context context)
    : m_context(std::move(context))
{
}

int CsvImport::memberRule(const StoredText &memberCode)
{
    // Without a group no member can be found, so the import is refused with the same Stop message
    // as an unknown code.
    const GroupMember *member = m_context.group ? m_context.group->findByCode(memberCode) : nullptr;
    if (!member) {
        Prompter::current().showMessage(57373, PromptIcon::Stop);
        return MemberRestrictions::kRefused;
    }
    if (!m_context.restrictions)
        return MemberRestrictions::kAllowed;
    return m_context.restrictions->mayRegister(member);
}

std::optional<std::vector<std::string>> CsvImport::splitLines(std::string_view bytes)
{
    // Counted before the lines are made, so that a huge file costs nothing.
    size_t breaks = 0;
    for (const char c : bytes)
        breaks += c == '\n';
    // Examples: "a\nb" has one break plus an unterminated last line, so two lines. "a\n" is one
    // line, and empty bytes are zero lines.
    const size_t lines = breaks + (!bytes.empty() && bytes.back() != '\n' ? 1 : 0);
    if (lines > static_cast<size_t>(kMaxLines))
        return std::nullopt;
    return textfile::splitLines(bytes);
}

CsvImport::ReadStatus CsvImport::readLines(const std::string &path, std::vector<std::string> &lines)
{
    lines.clear();
    std::string bytes;
    if (!readBytes(path, bytes)) {
        Prompter::current().show(std::string(res::message(kMessageCannotOpen))
                + res::format(res::text::fileNameSuffix, path.c_str()),
            PromptIcon::Exclamation, PromptButtons::Ok);
        return ReadStatus::CannotOpen;
    }
    std::optional<std::vector<std::string>> split = splitLines(bytes);
    if (!split) {
        Prompter::current().showMessage(kMessageTooManyLines, PromptIcon::Exclamation);
        return ReadStatus::TooManyLines;
    }
    lines = std::move(*split);
    return ReadStatus::Ok;
}

DateTime CsvImport::parseDateTime(std::string_view date, std::string_view time)
{
    std::string t;
    t.reserve(date.size() + time.size() + 4);
    // Date and time are joined into one string. Eight date characters and four time characters
    // give twelve, read as year 0-3, month 4-5, day 6-7, hour 8-9 and minute 10-11. Anything past
    // twelve is ignored.
    t.append(date).append(time);
    // With an empty time, the eight date characters become midnight. A time of one to three
    // characters leaves nine to eleven, which is refused below.
    if (t.size() == 8)
        t += "0000";
    if (t.size() < 12)
        return DateTime::invalid();
    const std::string_view v(t);
    const int year = decimalPrefix(v.substr(0, 4));
    const int month = decimalPrefix(v.substr(4, 2));
    const int day = decimalPrefix(v.substr(6, 2));
    const int hour = decimalPrefix(v.substr(8, 2));
    const int minute = decimalPrefix(v.substr(10, 2));
    // Each field is checked against its range, and the day against the month's real length, so a
    // 30th of February or hour 24 is invalid.
    if (year < 1600 || year > 2400 || month < 1 || month > 12 || day < 1
        || day > DateTime::daysInMonth(year, month) || hour < 0 || hour > 23 || minute < 0 || minute > 59)
        return DateTime::invalid();
    return DateTime::fromFields(year, month, day, hour, minute, 0);
}

std::optional<uint32_t> CsvImport::parseColour(std::string_view text)
{
    if (text.empty())
        return 0xFFFFFFu;
    size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i])))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    // "0x" counts as a prefix only when a digit follows it.
    if (i + 2 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')
        && hexDigit(text[i + 2]) >= 0)
        i += 2;
    if (i >= text.size() || hexDigit(text[i]) < 0)
        return std::nullopt;
    uint32_t value = 0;
    for (; i < text.size() && hexDigit(text[i]) >= 0; ++i)
        value = (value << 4) | static_cast<uint32_t>(hexDigit(text[i]));
    // Digits stop at the first non-hex character. A minus negates modulo 2^32, so "-1" gives
    // 0xFFFFFFFF, and with more than eight digits only the low 32 bits remain.
    return negative ? 0u - value : value;
}

CsvImport::ParsedLine CsvImport::parseLine(std::string_view line)
{
    using Outcome = ParsedLine::Outcome;
    ParsedLine parsed;
    if (line.empty()) {
        parsed.outcome = Outcome::Empty;
        return parsed;
    }
    const std::vector<std::string_view> fields = splitFields(line);
    // A line needs at least a date, a start and an end. Content, remarks and colour may be
    // missing.
    if (fields.size() < 3) {
        parsed.outcome = Outcome::TooFewFields;
        return parsed;
    }
    parsed.start = parseDateTime(fields[0], fields[1]);
    parsed.end = parseDateTime(fields[0], fields[2]);
    if (!parsed.start.isValid() || !parsed.end.isValid()) {
        parsed.outcome = Outcome::BadDateTime;
        return parsed;
    }
    // Missing trailing fields read as empty: no colour field means white, and no content or
    // remarks means empty text.
    const auto field = [&fields](size_t i) { return i < fields.size() ? fields[i] : std::string_view(); };
    const std::optional<uint32_t> colour = parseColour(field(5));
    if (!colour) {
        parsed.outcome = Outcome::BadColour;
        return parsed;
    }
    parsed.colour = *colour;
    // Start and end share one date, so an end earlier than the start is treated as reversed and
    // swapped rather than refused. The colour has already been checked by this point.
    if (parsed.end < parsed.start)
        std::swap(parsed.start, parsed.end);
    parsed.content = StoredText::fromStored(field(3));
    parsed.remarks = StoredText::fromStored(field(4));
    return parsed;
}

std::string CsvImport::resultText(int lineNumber, std::string_view outcome)
{
    return res::format(res::text::importLinePrefix, lineNumber) + std::string(outcome);
}

ScheduleRecord CsvImport::newRecord(const ParsedLine &parsed, const StoredText &memberCode, bool tentative)
{
    ScheduleRecord record;
    record.setKind(RecordKind::Add);
    record.start = parsed.start;
    record.end = parsed.end;
    record.content = parsed.content;
    record.remarks = parsed.remarks;
    record.colour = parsed.colour;
    record.memberCode = memberCode;
    // Without a userName callback the registrant is left empty. Without a now callback the system
    // clock is used.
    record.registrant = m_context.userName ? m_context.userName() : std::string();
    record.updated = m_context.now ? m_context.now() : DateTime::now();
    if (tentative)
        record.kindAndFlags
            = (record.kindAndFlags | scheduleflags::TentativeMark) & ~scheduleflags::Confirmed;
    // A delete key is set only when restrictions are given, the extension exists and is available,
    // and the restrictions return a non-empty key.
    if (m_context.restrictions && m_context.extension && m_context.extension->isAvailable()) {
        const StoredText key = m_context.restrictions->newScheduleProtection();
        if (!key.empty())
            m_context.restrictions->setProtection(record, key);
    }
    return record;
}

std::string CsvImport::importLine(
    int lineNumber, std::string_view line, const StoredText &memberCode, bool tentative, bool *registered)
{
    using Outcome = ParsedLine::Outcome;
    // Cleared first so that every early return leaves the caller's flag false.
    if (registered)
        *registered = false;
    const ParsedLine parsed = parseLine(line);
    switch (parsed.outcome) {
    case Outcome::Empty:
        return resultText(lineNumber, res::text::importEmptyLine);
    case Outcome::TooFewFields:
        return resultText(lineNumber, res::text::importTooFewFields);
    case Outcome::BadDateTime:
        return resultText(lineNumber, res::text::importBadDateTime);
    case Outcome::BadColour:
        return resultText(lineNumber, res::text::importBadColour);
    case Outcome::Ok:
        break;
    }
    // A schedule lives in the month file of its start, whichever month is shown.
    ScheduleRegistration registration({ m_context.group, m_context.extension, m_context.userName });
    // A non-negative index means success. kOverlap and other negative values select different
    // result texts.
    const int index = registration.addQuietly(newRecord(parsed, memberCode, tentative));
    if (index >= 0) {
        if (registered)
            *registered = true;
        return resultText(lineNumber, res::text::importRegistered);
    }
    return resultText(lineNumber,
        index == ScheduleRegistration::kOverlap ? res::text::importOverlap : res::text::importFailed);
}

CsvImport::Result CsvImport::run(const std::vector<std::string> &lines, const StoredText &memberCode,
    bool tentative, const LineDone &done)
{
    Result result;
    // A busy or damaged month file says so once, not once a line.
    BulkRegistration::RepeatFilter quiet;
    const int total = static_cast<int>(lines.size());
    for (int i = 0; i < total; ++i) {
        bool registered = false;
        const std::string text = importLine(i + 1, lines[size_t(i)], memberCode, tentative, &registered);
        ++result.lines;
        // Every judged line is counted, registered or not, so allRegistered needs both lines and
        // registered to equal the total.
        result.registered += registered ? 1 : 0;
        if (done && !done(i + 1, total, text)) {
            // stopped is true only when lines remained, so a stop after the last line counts as a
            // full run.
            result.stopped = i + 1 < total;
            break;
        }
    }
    return result;
}
