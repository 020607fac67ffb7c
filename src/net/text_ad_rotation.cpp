/*
 * Steps through the ads in file order. showNext copies the ad at m_index into m_shown and then
 * advances the index, so m_index always names the next ad to show. refresh resets the index to
 * show the first ad again.
 */
#include "net/text_ad_rotation.h"

#include <algorithm>
#include <cctype>
#include <string>

void TextAdRotation::refresh()
{
    m_index = 0;
    showNext();
}

void TextAdRotation::showNext()
{
    if (m_ads.empty()) {
        m_index = 0;
        m_shown = TextAd();
        return;
    }
    // setAds can shorten the list between steps, so an index past its end wraps back to the first
    // ad. For example, index 3 with 2 ads shows ad 0.
    if (m_index < 0 || m_index >= count())
        m_index = 0;
    m_shown = m_ads[size_t(m_index)];
    ++m_index;
}

namespace textad {

LinkArea linkArea(int beforeWidth, int linkWidth, int afterWidth, int tallest, bool wholeLine)
{
    LinkArea area;
    area.top = kTextTop;
    area.height = tallest + 8;
    if (wholeLine) {
        area.left = kTextLeft;
        area.width = beforeWidth + linkWidth + afterWidth;
    } else {
        area.left = kTextLeft + beforeWidth;
        area.width = linkWidth;
    }
    return area;
}

bool isWebAddress(std::string_view address)
{
    std::string lower(address.substr(0, 8));
    std::transform(
        lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    const bool http = lower.rfind("http://", 0) == 0 && address.size() > 7;
    const bool https = lower.rfind("https://", 0) == 0 && address.size() > 8;
    if (!http && !https)
        return false;
    return std::none_of(
        address.begin(), address.end(), [](unsigned char c) { return c <= 0x20 || c == 0x7f; });
}

} // namespace textad
