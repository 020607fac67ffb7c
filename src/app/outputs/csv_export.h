#pragma once

#include "storage/schedule_record.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class CGroup;
class ScheduleFile;
class TypePalette;
struct Settings;

// The choices of the export options dialog, kept in the settings as CSV,
// CSV_Delimiter and CSV_Update.
struct CsvExportOptions {
    enum class DateStyle { Long = 0, Slash = 1 }; // "1995年12月1日(金)" or "1995/12/1"

    DateStyle dateStyle = DateStyle::Long;
    bool tabSeparated = false;
    bool withUpdated = false;

    bool operator==(const CsvExportOptions &) const = default;

    char separator() const { return tabSeparated ? '\t' : ','; }

    static CsvExportOptions fromSettings(const Settings &settings);
    void store(Settings &settings) const;
};

// One schedule the board shows, as the interactive export lists it.
struct CsvExportSchedule {
    ScheduleRecord record;
    // The display name of the schedule's member (the first field in the list mode).
    std::string memberName;
    // The day of the schedule's row in the personal mode; when not valid,
    // the day the schedule starts.
    DateTime rowDate = DateTime::null();

    bool operator==(const CsvExportSchedule &) const = default;
};

// What the interactive export writes: the schedules the board shows now.
struct CsvExportInput {
    enum class Mode { List, Personal };

    Mode mode = Mode::List;
    std::vector<CsvExportSchedule> schedules;
    // Names the colours of the schedules; nullptr writes every colour as hex.
    const TypePalette *types = nullptr;
};

// Building and writing the CSV files of both exports. Fields are never
// quoted: a text holding the separator is written as it is.
namespace csvexport {

// The type name of a colour, else "%06x" of the COLORREF (BBGGRR).
std::string colourText(uint32_t colour, const TypePalette *types);
// A text with every CR and LF removed, so that it stays on its line.
std::string singleLine(std::string_view text);
// "%d/%d/%d" of year, month and day.
std::string slashDate(const DateTime &date);
// The label of a day row of the personal view: "%d月%d日(曜)".
std::string personalDayLabel(const DateTime &date);
// The update time: "2026/12/1 9:05" or "2026年12月1日(火) 9:05".
std::string updateTimeText(const DateTime &updated, CsvExportOptions::DateStyle style);

// The interactive export: header, and one line a schedule.
std::string interactiveHeader(CsvExportInput::Mode mode, const CsvExportOptions &options);
std::string interactiveLine(const CsvExportSchedule &schedule, CsvExportInput::Mode mode,
    const CsvExportOptions &options, const TypePalette *types);
// Every line of the input, ordered by the schedules' start (schedules that
// start together keep the board's order); the header is not included.
std::vector<std::string> interactiveLines(const CsvExportInput &input, const CsvExportOptions &options);

// The command-line export of a whole month.
std::string commandLineHeader(bool tabSeparated);
std::string commandLineLine(
    const ScheduleRecord &record, const std::string &memberName, bool tabSeparated, const TypePalette *types);
// One line for every schedule of the loaded and resolved month, in file
// order: the current versions of schedules, never the transactions that
// deleted them. Members are looked up in the group by code.
std::vector<std::string> commandLineLines(
    const ScheduleFile &month, const CGroup &group, bool tabSeparated, const TypePalette *types);

// The bytes of a CSV file: Shift-JIS, the header and every line ended by CR LF.
std::string fileBytes(const std::string &header, const std::vector<std::string> &lines);

// Creates or replaces a file with the bytes. The bytes go to a new file
// beside it first, which then takes the file's place, so that a failed
// write leaves no half-written file behind (and an earlier file as it
// was). On failure errorText holds the system's reason.
bool writeFile(const std::string &path, const std::string &bytes, std::string &errorText);
// Tells the user that a CSV file could not be written (stop icon).
void reportWriteFailure(const std::string &path, const std::string &errorText);

} // namespace csvexport

// Exit statuses of the command-line export.
namespace csvexportstatus {
constexpr int Written = 0;
constexpr int Failed = 1; // the group, the month or the output file failed
constexpr int BadUsage = 2; // no comma, or not a month file
} // namespace csvexportstatus

// The command-line export: argument is the text after "/export " ("[-tab
// ]MONTH.sch,OUT.csv"). Writes every schedule of the month with the names of
// the group's members, telling the user of every failure through the
// prompter. Returns a csvexportstatus value; nothing is written unless the
// month could be read. settings supply the user's type file (colour names)
// and user name.
int runCommandLineExport(const std::string &argument, const Settings &settings);
