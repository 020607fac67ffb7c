#pragma once

#include "storage/date_time.h"
#include "storage/schedule_record.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class CGroup;
class ExtensionComponent;
class MemberRestrictions;

// The CSV import into one member: "date,start,end[,content[,remarks[,colour]]]"
// a line, every line judged and registered on its own. The dialog and
// "schedctl import" both run it; the dialog only adds its window.
class CsvImport {
public:
    // More lines than this and nothing is imported (message 57429).
    static constexpr int kMaxLines = 32000;
    // No CSV of 32000 lines comes near this; a larger file is refused before
    // anything is read.
    static constexpr int64_t kMaxFileBytes = 64ll << 20;

    enum class ReadStatus { Ok, CannotOpen, TooManyLines };

    // What one line asks for, before anything is written.
    struct ParsedLine {
        enum class Outcome { Ok, Empty, TooFewFields, BadDateTime, BadColour };
        Outcome outcome = Outcome::Ok;
        DateTime start;
        DateTime end;
        // As the file holds them (Shift-JIS), kept byte for byte.
        StoredText content;
        StoredText remarks;
        uint32_t colour = 0xFFFFFF;
    };

    struct Context {
        const CGroup *group = nullptr;
        ExtensionComponent *extension = nullptr; // nullptr: absent
        // Asked for the member's rule and a new schedule's delete key; nullptr:
        // every member is free and no key is asked.
        MemberRestrictions *restrictions = nullptr;
        std::function<std::string()> userName;
        std::function<DateTime()> now; // DateTime::now when empty
    };

    // Called after each line with its number (from 1), the number of lines
    // and its result text; false stops the import after that line.
    using LineDone = std::function<bool(int line, int total, const std::string &result)>;

    struct Result {
        int lines = 0; // lines judged
        int registered = 0;
        bool stopped = false;
        bool allRegistered(int total) const { return !stopped && lines == total && registered == total; }
    };

    explicit CsvImport(Context context);

    // The member's rule (MemberRestrictions' answers); a refused member has
    // been told why by the rule itself.
    int memberRule(const StoredText &memberCode);

    // Reads a CSV file as lines of its stored bytes: a regular file, opened
    // without blocking, up to the size it had when opened. Tells the user
    // what went wrong (a file that cannot be read, message 57429).
    static ReadStatus readLines(const std::string &path, std::vector<std::string> &lines);
    // The lines of a file's bytes; nullopt when there are more than kMaxLines.
    static std::optional<std::vector<std::string>> splitLines(std::string_view bytes);

    // "T = date followed by time": eight characters get "0000"; years 1600
    // to 2400, real days, hours 0 to 23, minutes 0 to 59. Invalid otherwise.
    static DateTime parseDateTime(std::string_view date, std::string_view time);
    // A colour as "%x" reads it (BBGGRR); empty is white; nullopt when no
    // hexadecimal digit leads it.
    static std::optional<uint32_t> parseColour(std::string_view text);
    // One line of stored (Shift-JIS) bytes.
    static ParsedLine parseLine(std::string_view line);
    // "%d 行目: " and the outcome.
    static std::string resultText(int lineNumber, std::string_view outcome);

    // Judges and registers one line for the member; its result text.
    // registered tells whether a schedule was written.
    std::string importLine(int lineNumber, std::string_view line, const StoredText &memberCode,
        bool tentative, bool *registered = nullptr);

    // Every line in order; the month files' own messages come once per run.
    Result run(const std::vector<std::string> &lines, const StoredText &memberCode, bool tentative,
        const LineDone &done);

private:
    ScheduleRecord newRecord(const ParsedLine &parsed, const StoredText &memberCode, bool tentative);

    Context m_context;
};
