#pragma once

// The typical picker: one row of 25 pixels a typical schedule, then a last
// row that opens the typical-schedule editor.
class TypicalPickerLayout {
public:
    static constexpr int kRowHeight = 25;
    static constexpr int kMinimumTextWidth = 240;

    struct Metrics {
        int entryCount = 0;
        // The width of the last non-empty text, or of the editor row's text
        // when every text is empty.
        int textWidth = 0;
        int frameHeight = 0;
        int scrollBarWidth = 0;
        int desktopWidth = 0;
        int desktopHeight = 0;
    };

    explicit TypicalPickerLayout(const Metrics &metrics)
        : m(metrics)
    {
    }

    int rowCount() const { return m.entryCount + 1; }
    int editorRow() const { return m.entryCount; }
    int contentHeight() const { return m.frameHeight + kRowHeight * m.entryCount + 30; }
    bool scrolls() const { return m.desktopHeight > 0 && contentHeight() > m.desktopHeight; }
    int windowHeight() const { return scrolls() ? m.desktopHeight : contentHeight(); }
    int width() const;
    int maxScroll() const { return contentHeight() - windowHeight(); }

    // The row under a point, -1 for none.
    int rowAt(int y, int scroll) const;
    // Up and Down move within -1 (none) and the editor row, without wrapping.
    int moved(int highlight, bool down) const;

private:
    Metrics m;
};
