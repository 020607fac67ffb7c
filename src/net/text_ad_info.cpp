#include "net/text_ad_info.h"

#include "net/compact_date.h"

namespace {

// Expects at least 7 fields; the caller checks this. For example, field 5 "x<a>y</a>z" gives
// before "x", link "y" and after "z". Without both markers in that order, the whole text is
// before.
TextAd textAdFrom(const std::vector<std::string_view> &f)
{
    TextAd ad;
    ad.start = compactdate::parse(f[1]);
    ad.end = compactdate::parse(f[2]);
    ad.flag = f[4] == "1";
    const std::string_view text = f[5];
    const size_t open = text.find("<a>");
    const size_t close = open == std::string_view::npos ? open : text.find("</a>", open + 3);
    if (close != std::string_view::npos) {
        ad.before = std::string(text.substr(0, open));
        ad.link = std::string(text.substr(open + 3, close - open - 3));
        ad.after = std::string(text.substr(close + 4));
    } else {
        ad.before = std::string(text);
    }
    ad.page = std::string(f[6]);
    return ad;
}

} // namespace

void TextAdInfo::parse(std::string_view text, const DateTime &now)
{
    // Everything is reset except the received time, which survives a new parse.
    const DateTime keptReceived = received;
    *this = TextAdInfo();
    received = keptReceived;
    const auto lines = adtext::lines(text);
    // Fewer than 5 lines leave the info empty, apart from the received time.
    if (lines.size() < 5)
        return;
    setNumber = compactdate::readInt(lines[0]);
    expiry = compactdate::parse(lines[1]);
    windowValue = compactdate::readInt(lines[3]);
    for (size_t i = 4; i < lines.size(); ++i) {
        const auto f = adtext::fields(lines[i]);
        const std::string_view kind = adtext::kind(f[0]);
        if (kind == "d" && f.size() >= 2) {
            page = std::string(f[1]);
        } else if (kind == "a" && f.size() >= 7) {
            TextAd ad = textAdFrom(f);
            if (compactdate::withinClosed(now, ad.start, ad.end))
                ads.push_back(std::move(ad));
        } else if (kind == "n" || kind == "f") {
            VersionRecord record;
            // Records that VersionRecord::fromFields rejects are skipped.
            if (VersionRecord::fromFields(f, record))
                versions.push_back(record);
        }
    }
}

bool TextAdInfo::expired(const DateTime &now) const
{
    return compactdate::before(expiry, now);
}
