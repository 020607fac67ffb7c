/*
 * Reads and writes the type colour file and answers colour lookups for the type picker. loadTypes
 * resets everything and fixes m_path, then parse splits the bytes into lines, converts names from
 * Shift-JIS to UTF-8 and packs colours as 0x00BBGGRR. setEntries evens out the two vectors and
 * calls layOut, which rebuilds the swatch rectangles and the longest-name index. formatted
 * reverses parse, turning names back into Shift-JIS with CR LF endings.
 */
#include "group/type_palette.h"

#include "group/text_file.h"
#include "platform/deny_write_file.h"
#include "platform/text_codec.h"

#include <climits>
#include <cstdio>

namespace {

// A decimal number with an optional sign, the way "%d" reads it; 0 when the
// text does not begin with one.
int signedNumber(std::string_view text)
{
    // Blanks are trimmed first, so " -12" reads as -12. A sign with no digits after it gives 0.
    text = textfile::trimmed(text);
    bool negative = false;
    if (!text.empty() && (text[0] == '-' || text[0] == '+')) {
        negative = text[0] == '-';
        text.remove_prefix(1);
    }
    const int magnitude = textfile::leadingNumber(text);
    return negative ? -magnitude : magnitude;
}

uint32_t parseColour(std::string_view text)
{
    const size_t first = text.find(',');
    // With fewer than two commas the entry becomes white rather than a partial colour.
    if (first == std::string_view::npos)
        return TypePalette::kWhite;
    const size_t second = text.find(',', first + 1);
    if (second == std::string_view::npos)
        return TypePalette::kWhite;
    // Each channel keeps only its low 8 bits, so "-1" becomes 255 and "300" becomes 44.
    const auto channel = [](std::string_view part) { return uint32_t(signedNumber(part)) & 0xFF; };
    const uint32_t red = channel(text.substr(0, first));
    const uint32_t green = channel(text.substr(first + 1, second - first - 1));
    const uint32_t blue = channel(text.substr(second + 1));
    // Red sits in the low byte: "255,128,0" becomes 0x0080FF.
    return red | green << 8 | blue << 16;
}

} // namespace

void TypePalette::clear()
{
    m_names.clear();
    m_colours.clear();
    m_swatches.clear();
    m_longest = -1;
    m_showPalette = true;
    m_loaded = false;
}

bool TypePalette::loadTypes(const std::string &requested)
{
    clear();
    // The palette stands for this file from now on, read or not, so the
    // editor never edits the file of a group opened before.
    m_path = requested.empty() ? m_userFile : requested;
    const std::string &path = m_path;
    // With no requested path and no user file, m_path stays empty. m_loaded stays false on every
    // failure path.
    if (path.empty())
        return false;
    std::string bytes;
    // The file is checked before it is read, so a pipe, a device or an oversized file is refused
    // without being read.
    if (!textfile::isReadableData(path) || readWholeFile(path, bytes) != FileOpenResult::Ok)
        return false;
    parse(bytes);
    m_loaded = true;
    return true;
}

void TypePalette::parse(std::string_view bytes)
{
    std::vector<std::string> names;
    std::vector<uint32_t> colours;
    bool showPalette = true;
    for (const std::string &line : textfile::splitLines(bytes)) {
        const size_t tab = line.find('\t');
        if (tab == std::string::npos) {
            // The word must match exactly; with trailing blanks it is ignored like any other line
            // without a tab.
            if (line == "nopalette")
                showPalette = false;
            continue;
        }
        names.push_back(textcodec::cp932ToUtf8(std::string_view(line).substr(0, tab)));
        colours.push_back(parseColour(std::string_view(line).substr(tab + 1)));
    }
    // Names and colours are pushed together, so they line up index for index. showPalette is
    // applied after setEntries.
    setEntries(std::move(names), std::move(colours));
    m_showPalette = showPalette;
}

void TypePalette::setEntries(std::vector<std::string> names, std::vector<uint32_t> colours)
{
    // Missing colours are filled with white and extra colours are dropped. This keeps both vectors
    // the same length for formatted and typeName.
    colours.resize(names.size(), kWhite);
    m_names = std::move(names);
    m_colours = std::move(colours);
    layOut();
}

void TypePalette::layOut()
{
    m_swatches.clear();
    m_longest = -1;
    size_t longest = 0;
    for (size_t i = 0; i < m_names.size(); ++i) {
        // Swatches stack 20 pixels apart, each 15 high and spanning x 10 to 50. Entry 2 gets top
        // 45 and bottom 60.
        const int top = 5 + 20 * static_cast<int>(i);
        m_swatches.push_back({ 10, top, 50, top + 15 });
        // Measured as stored, the way the picker's font sees the bytes.
        const size_t length = textcodec::cp932Size(m_names[i]);
        // The strict > keeps the first of several equally long names.
        if (m_longest < 0 || length > longest) {
            m_longest = static_cast<int>(i);
            longest = length;
        }
    }
}

std::string TypePalette::formatted() const
{
    std::string out;
    if (!m_showPalette)
        out += "nopalette\r\n";
    for (size_t i = 0; i < m_names.size(); ++i) {
        const uint32_t colour = m_colours[i];
        char numbers[48];
        // Channels are written as red, green, blue, undoing parseColour's packing, so a parsed
        // file reformats to the same numbers.
        std::snprintf(numbers, sizeof numbers, "%d,%d,%d\r\n", int(colour & 0xFF), int((colour >> 8) & 0xFF),
            int((colour >> 16) & 0xFF));
        out += textcodec::utf8ToCp932(m_names[i]) + "\t" + numbers;
    }
    return out;
}

std::string TypePalette::typeName(uint32_t colour) const
{
    // When two entries share a colour, the earlier name wins.
    for (size_t i = 0; i < m_names.size(); ++i) {
        if (m_colours[i] == colour)
            return m_names[i];
    }
    return {};
}

std::string TypePalette::describeColour(uint32_t colour) const
{
    std::string name = typeName(colour);
    if (!name.empty())
        return name;
    char hex[16];
    // This prints the raw COLORREF, blue first: pure red 0x0000FF shows as "0000ff".
    std::snprintf(hex, sizeof hex, "%06x", colour);
    return hex;
}

uint32_t TypePalette::paletteColour(int index)
{
    // The index wraps at 64, and each two-bit level maps to 0, 0x55, 0xAA or 0xFF. Index 48 has
    // red level 3 and the others 0, giving 0x0000FF.
    const uint32_t i = static_cast<uint32_t>(index) & 63;
    const uint32_t red = ((i >> 4) & 3) * 0x55;
    const uint32_t green = ((i >> 2) & 3) * 0x55;
    const uint32_t blue = (i & 3) * 0x55;
    return red | green << 8 | blue << 16;
}
