#pragma once

#include "net/text_ad_info.h"

#include <string_view>
#include <vector>

// The text ads of the text line, shown one after another in file order.
class TextAdRotation {
public:
    // New ads; the shown one stays until refresh().
    void setAds(std::vector<TextAd> ads) { m_ads = std::move(ads); }
    // Starts again at the first ad and shows it.
    void refresh();
    // The timer's step: shows the ad at the index, then moves the index on
    // (back to the first after the last). Without ads the line is empty and
    // the index stays 0.
    void showNext();

    const TextAd &shown() const { return m_shown; }
    int index() const { return m_index; }
    int count() const { return int(m_ads.size()); }

private:
    std::vector<TextAd> m_ads;
    TextAd m_shown;
    int m_index = 0;
};

namespace textad {

// The clickable part of the line, from the widths of its three texts drawn
// from x = 15, y = 8: the link text, or with the whole-line flag everything
// from x = 15 to the end of the after-text. Its height is the tallest text
// plus 8. Width 0 when there is nothing to click.
struct LinkArea {
    int left = 0, top = 0, width = 0, height = 0;
    bool isEmpty() const { return width <= 0 || height <= 0; }
    bool contains(int x, int y) const
    {
        return !isEmpty() && x >= left && x < left + width && y >= top && y < top + height;
    }
    bool operator==(const LinkArea &) const = default;
};

constexpr int kTextLeft = 15;
constexpr int kTextTop = 8;

LinkArea linkArea(int beforeWidth, int linkWidth, int afterWidth, int tallest, bool wholeLine);

// Only web addresses (http, https) are opened or loaded; anything else a
// server sends is ignored.
bool isWebAddress(std::string_view address);

} // namespace textad
