#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Colours named by type ("meeting", "outside"...), read from a ".type" text
// file: one entry a line, the name, a tab, then red, green and blue in
// decimal ("会議\t255,0,0"). Lines without a tab are ignored, except that
// "nopalette" turns off the fixed 64-colour palette the schedule dialog
// offers beside the types. Colours are COLORREF values (0x00BBGGRR).
class TypePalette {
public:
    // Where the type picker draws an entry's swatch.
    struct Rect {
        int left = 0, top = 0, right = 0, bottom = 0;
        bool operator==(const Rect &) const = default;
    };

    static constexpr uint32_t kWhite = 0xFFFFFF;
    static constexpr int kPaletteSize = 64;

    // The user's own type file (the settings), read when loadTypes is given
    // no path.
    void setUserFile(std::string path) { m_userFile = std::move(path); }
    const std::string &userFile() const { return m_userFile; }

    // Replaces the palette with a file's entries. An empty path means the
    // user's file; with none set the palette stays empty. A file that cannot
    // be opened leaves it empty and not loaded, without a message.
    bool loadTypes(const std::string &path = {});

    // The entries of a file's bytes (replacing the current ones).
    void parse(std::string_view bytes);
    // The file's bytes: "nopalette" first when the palette is off, then one
    // line an entry, CR LF line ends.
    std::string formatted() const;

    // The first entry's name with that colour, or an empty text.
    std::string typeName(uint32_t colour) const;
    // The type name, or the colour as "%06x" when no type has it.
    std::string describeColour(uint32_t colour) const;
    // Colour i (0..63) of the fixed palette: two bits each of red, green, blue.
    static uint32_t paletteColour(int index);

    // For the editor: the entries as edited.
    void setEntries(std::vector<std::string> names, std::vector<uint32_t> colours);
    void setShowPalette(bool show) { m_showPalette = show; }

    const std::vector<std::string> &names() const { return m_names; }
    const std::vector<uint32_t> &colours() const { return m_colours; }
    const std::vector<Rect> &swatches() const { return m_swatches; }
    // The entry with the longest name (for sizing the picker), -1 when empty.
    int longestEntry() const { return m_longest; }
    bool showPalette() const { return m_showPalette; }
    bool isLoaded() const { return m_loaded; }
    const std::string &path() const { return m_path; }

private:
    void clear();
    void layOut();

    std::string m_userFile;
    std::vector<std::string> m_names;
    std::vector<uint32_t> m_colours;
    std::vector<Rect> m_swatches;
    int m_longest = -1;
    bool m_showPalette = true;
    bool m_loaded = false;
    std::string m_path;
};
