#pragma once

// The type picker: one row of 20 pixels a type (swatch and name), with the
// 64-colour palette below the rows when the type file allows it. Sizes and
// hits here; the widget only paints and forwards input.
class TypePickerLayout {
public:
    static constexpr int kRowHeight = 20;
    static constexpr int kPaletteHeight = 160;

    struct Metrics {
        int typeCount = 0;
        bool showPalette = true;
        int longestNameWidth = 0;
        int frameWidth = 0;
        int frameHeight = 0;
        int scrollBarWidth = 0;
        int desktopHeight = 0;
    };

    explicit TypePickerLayout(const Metrics &metrics)
        : m(metrics)
    {
    }

    int width() const;
    // The rows' part; the palette starts where it ends.
    int listHeight() const { return m.frameHeight + kRowHeight * m.typeCount; }
    // Everything the window would show, and the window's height (no taller
    // than the desktop; the rest scrolls).
    int contentHeight() const;
    int windowHeight() const;
    int maxScroll() const;

    // The row under a point of the window, -1 for none.
    int rowAt(int y, int scroll) const;
    // What a click at a point picks: a type row (the last one below the
    // rows), or a palette cell; -1 when nothing is there.
    struct Pick {
        int row = -1;
        int paletteIndex = -1;
        bool operator==(const Pick &) const = default;
    };
    Pick pickAt(int x, int y, int scroll) const;
    // Up and Down move the highlight round the rows.
    int moved(int highlight, bool down) const;

private:
    Metrics m;
};
