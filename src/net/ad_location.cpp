/*
 * Parses, caches and validates the server's answer about where the advertisement information lies.
 * parse fills a fresh object from the body, and save stamps a check value and writes the registry.
 * load reads the values back, and usable weighs the check value, receipt time and lifetime in
 * hours to decide whether the copy still stands.
 */
#include "net/ad_location.h"

#include "net/check_value.h"
#include "net/compact_date.h"
#include "net/version_record.h"
#include "platform/registry.h"
#include "res/net_texts.h"

namespace {

constexpr RegistryRoot kRoot = RegistryRoot::CurrentUser;
constexpr int64_t kHour = 3600;

} // namespace

AdLocation::ParseResult AdLocation::parse(std::string_view body, std::string &message)
{
    std::string text;
    text.reserve(body.size());
    // Carriage returns are dropped first, so CRLF and LF bodies split into the same pieces.
    for (const char c : body)
        if (c != '\r')
            text.push_back(c);
    const auto pieces = adtext::lines(text);
    if (pieces.empty())
        return ParseResult::Empty;
    // Any text on the first line means the server sent a message instead of a list.
    if (!pieces[0].empty()) {
        message = adtext::unescape(pieces[0], "\r\n");
        return ParseResult::Message;
    }
    adInfoUrl = pieces.size() > 1 ? std::string(pieces[1]) : std::string();
    // With only two lines the lifetime is the default of 72 hours.
    hours = pieces.size() > 2 ? compactdate::readInt(pieces[2]) : kDefaultHours;
    // textAdUrl keeps its prior value when the fourth line is absent.
    if (pieces.size() > 3)
        textAdUrl = std::string(pieces[3]);
    return ParseResult::List;
}

std::string AdLocation::checkText() const
{
    // Only the day of receipt enters the check, so the minute-precision time written by save still
    // gives the same text after load.
    return std::to_string(hours) + compactdate::formatDay(received) + adInfoUrl + textAdUrl;
}

std::string AdLocation::computeCheck() const
{
    return checkvalue::ComputeCheckValue(checkText());
}

void AdLocation::load(const Registry &registry)
{
    if (auto v = registry.string(kRoot, kCacheKey, "URL"))
        adInfoUrl = *v;
    if (auto v = registry.string(kRoot, kCacheKey, "URL2"))
        textAdUrl = *v;
    const uint32_t storedHours = registry.dword(kRoot, kCacheKey, "Hours").value_or(0);
    // A stored value above 720 becomes 3 hours rather than being clamped to 720; an absent value
    // gives 0 hours.
    hours = storedHours > uint32_t(kMaxHours) ? kHoursWhenTooLong : int(storedHours);
    if (auto v = registry.string(kRoot, kCacheKey, "id"))
        check = *v;
    if (auto v = registry.string(kRoot, kCacheKey, "Received")) {
        // An empty Received clears the check, which makes usable refuse the cache.
        if (v->empty())
            check.clear();
        else
            received = compactdate::parse(*v);
    }
}

bool AdLocation::save(Registry &registry)
{
    registry.setString(kRoot, kCacheKey, "URL", adInfoUrl);
    registry.setString(kRoot, kCacheKey, "URL2", textAdUrl);
    registry.setDword(kRoot, kCacheKey, "Hours", static_cast<uint32_t>(hours));
    registry.setString(kRoot, kCacheKey, "Received", compactdate::formatMinute(received));
    check = computeCheck();
    registry.setString(kRoot, kCacheKey, "id", check);
    return registry.saveUser();
}

bool AdLocation::usable(const DateTime &now, const std::function<void(std::string_view)> &log) const
{
    if (check.empty() || adInfoUrl.empty() || !received.isValid())
        return false;
    // A receipt time more than an hour ahead of now is refused without a log line.
    if (compactdate::after(received, now.addSeconds(kHour)))
        return false;
    // Example: hours 72 and receipt at noon on day 1 give a limit of noon on day 4; a later now
    // logs the expiry.
    if (compactdate::after(now, received.addSeconds(int64_t(hours) * kHour))) {
        log(res::net::locationExpired);
        return false;
    }
    // A broken check value is only reported for a cache that is still in date.
    if (computeCheck() != check) {
        log(res::net::locationBroken);
        return false;
    }
    return true;
}
