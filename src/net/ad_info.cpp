#include "net/ad_info.h"

#include "net/compact_date.h"

namespace {

constexpr int64_t kHour = 3600;
constexpr int64_t kMaxAgeHours = 72;

} // namespace

void AdInfo::parse(std::string_view text)
{
    // The receipt time is saved across the reset, so reparsing does not lose when the text was
    // fetched.
    const DateTime keptReceived = received;
    *this = AdInfo();
    received = keptReceived;
    raw = std::string(text);
    const auto lines = adtext::lines(text);
    // With fewer than three lines, setNumber stays 0, which usable rejects, while raw is still
    // kept.
    if (lines.size() < 3)
        return;
    setNumber = compactdate::readInt(lines[0]);
    expiry = compactdate::parse(lines[1]);
    for (size_t i = 3; i < lines.size(); ++i) {
        const auto f = adtext::fields(lines[i]);
        const std::string_view kind = adtext::kind(f[0]);
        // Records with too few fields for their kind are skipped. A later "d" replaces an earlier
        // one.
        if (kind == "d" && f.size() >= 2) {
            preAuthPage = std::string(f[1]);
        } else if (kind == "b" && f.size() >= 8) {
            banners.push_back({ compactdate::readInt(f[1]), compactdate::readInt(f[2]),
                compactdate::readInt(f[3]), compactdate::parse(f[4]), compactdate::parse(f[5]),
                std::string(f[6]), std::string(f[7]) });
        } else if (kind == "t" && f.size() >= 6) {
            tabs.push_back({ compactdate::parse(f[1]), compactdate::parse(f[2]), std::string(f[3]),
                std::string(f[4]), std::string(f[5]) });
        } else if (kind == "n" || kind == "f") {
            VersionRecord record;
            if (VersionRecord::fromFields(f, record))
                versions.push_back(record);
        }
    }
}

bool AdInfo::expired(const DateTime &now) const
{
    return compactdate::before(expiry, now);
}

bool AdInfo::usable(const DateTime &now) const
{
    if (raw.empty() || setNumber == 0 || expired(now) || !received.isValid())
        return false;
    // Information is refused once it is over 72 hours old: if it was received Monday at 10:00, it
    // is still usable Thursday at 10:00 but not a second later.
    if (compactdate::after(now, received.addSeconds(kMaxAgeHours * kHour)))
        return false;
    if (compactdate::after(received, now.addSeconds(kHour)))
        return false;
    // Any receipt time later than now is refused.
    return !compactdate::after(received, now);
}

std::vector<TabAd> AdInfo::currentTabs(const DateTime &now) const
{
    std::vector<TabAd> out;
    for (const TabAd &tab : tabs)
        if (compactdate::withinOpen(now, tab.start, tab.end))
            out.push_back(tab);
    return out;
}
