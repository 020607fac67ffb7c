/*
 * Converts between a parsed HolidayFile and the editor's texts. fromFile writes each day list as
 * zero-padded numbers, one per line, and the includes one per line. toFile splits each text into
 * trimmed lines and parses each line holding a digit with HolidayFile::parse. It then appends the
 * resulting days to the yearly or dated list of the pair that box belongs to.
 */
#include "board/editors/holiday_editor_form.h"

#include <cstdio>

namespace {

// The format pads each day, for example 101 with "%04d" gives "0101" and 5 with "%08d" gives
// "00000005". The 32-byte buffer holds any int.
std::string dayLines(const std::vector<int> &days, const char *format)
{
    std::string text;
    char buffer[32];
    for (int day : days) {
        std::snprintf(buffer, sizeof buffer, format, day);
        text += buffer;
        text += '\n';
    }
    return text;
}

std::string_view trimmed(std::string_view text)
{
    // Removing '\r' as blank lets text with CRLF line ends read the same as LF text.
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    return text;
}

// A final line without a newline is still visited. A trailing newline adds no empty line, because
// the loop stops once the text is empty: "a\nb\n" visits "a" and "b".
template <typename Visit> void forEachLine(std::string_view text, Visit visit)
{
    while (!text.empty()) {
        const size_t end = text.find('\n');
        visit(trimmed(text.substr(0, end)));
        if (end == std::string_view::npos)
            break;
        text.remove_prefix(end + 1);
    }
}

bool hasDigit(std::string_view text)
{
    for (char c : text) {
        if (c >= '0' && c <= '9')
            return true;
    }
    return false;
}

} // namespace

HolidayEditorForm HolidayEditorForm::fromFile(const HolidayFile &file)
{
    HolidayEditorForm form;
    form.yearly = dayLines(file.yearly, "%04d");
    form.dated = dayLines(file.dated, "%08d");
    form.yearlyExclusions = dayLines(file.yearlyExclusions, "%04d");
    form.datedExclusions = dayLines(file.datedExclusions, "%08d");
    for (const std::string &include : file.includes)
        form.includes += include + '\n';
    form.weekendsOff = file.weekendsOff;
    form.builtInOff = file.builtInOff;
    return form;
}

void HolidayEditorForm::readDays(std::string_view text, std::vector<int> &yearly, std::vector<int> &dated)
{
    forEachLine(text, [&](std::string_view line) {
        // A line without any digit is skipped, so blank lines or stray words never become day 0.
        if (!hasDigit(line))
            return;
        // The file's parser reads the fields exactly as a line of the file.
        const HolidayFile entry = HolidayFile::parse(line);
        yearly.insert(yearly.end(), entry.yearly.begin(), entry.yearly.end());
        dated.insert(dated.end(), entry.dated.begin(), entry.dated.end());
    });
}

HolidayFile HolidayEditorForm::toFile() const
{
    HolidayFile file;
    // An entry goes to the list its length gives, as it would in the file,
    // whichever of the two boxes it was typed into.
    readDays(yearly, file.yearly, file.dated);
    readDays(dated, file.yearly, file.dated);
    // The exclusion boxes feed only the two exclusion lists, split by the same length rule as the
    // day boxes.
    readDays(yearlyExclusions, file.yearlyExclusions, file.datedExclusions);
    readDays(datedExclusions, file.yearlyExclusions, file.datedExclusions);
    // Each trimmed non-empty line is kept as one include, in the order typed.
    forEachLine(includes, [&](std::string_view line) {
        if (!line.empty())
            file.includes.emplace_back(line);
    });
    file.weekendsOff = weekendsOff;
    file.builtInOff = builtInOff;
    return file;
}
