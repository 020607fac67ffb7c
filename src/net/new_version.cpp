/*
 * Picks which version record the new-version notice shows and keeps the user's postponement of
 * that notice in the current user's registry key. The choice comes from the version records of the
 * banner and text-ad information. A newer required record always wins. A newer offered record
 * shows only when due reads the stored "Version" and "Next" values and finds the notice due.
 * postpone writes those two values after the dialog closes, and parseNext reads "Next" back.
 */
#include "net/new_version.h"

#include "platform/registry.h"

#include <cstdio>

namespace newversion {

namespace {

constexpr int64_t kDay = 24 * 3600;

// Has no bounds check, so callers make sure from + count is within the text. For example, "2024"
// read from 0 with count 4 gives 2024. A non-digit returns false and leaves value partly built.
bool readDigits(std::string_view text, size_t from, size_t count, int &value)
{
    value = 0;
    for (size_t i = from; i < from + count; ++i) {
        const char c = text[i];
        if (c < '0' || c > '9')
            return false;
        value = value * 10 + (c - '0');
    }
    return true;
}

} // namespace

const VersionRecord *firstRecord(const AdInfo &adInfo, const TextAdInfo &textAdInfo, bool required)
{
    // The banner list is searched wholly before the text-ad list, and the first match in list
    // order wins.
    for (const auto *list : { &adInfo.versions, &textAdInfo.versions })
        for (const VersionRecord &record : *list)
            if (record.required == required)
                return &record;
    return nullptr;
}

Notice choose(
    const AdInfo &adInfo, const TextAdInfo &textAdInfo, const Registry &registry, const DateTime &now)
{
    Notice notice;
    // A newer required record is shown whatever the stored postponement says; for example, 382
    // against 381.
    if (const VersionRecord *required = firstRecord(adInfo, textAdInfo, true);
        required && required->version > kRunningVersion) {
        notice.mode = Notice::Mode::Required;
        notice.record = *required;
        return notice;
    }
    const VersionRecord *offered = firstRecord(adInfo, textAdInfo, false);
    // Mode stays None when there is no offered record, when it is not newer than 381, or when the
    // notice is postponed.
    if (!offered || offered->version <= kRunningVersion || !due(registry, now))
        return notice;
    notice.mode = Notice::Mode::NewVersion;
    notice.record = *offered;
    return notice;
}

DateTime parseNext(std::string_view text)
{
    // Only 8 characters or 12 and more pass; 9 to 11 are no date. Characters after the twelfth are
    // ignored, so "202403151230xx" gives 2024-03-15 12:30.
    if (text.size() != 8 && text.size() < 12)
        return DateTime::null();
    int year = 0, month = 0, day = 0, hour = 0, minute = 0;
    if (!readDigits(text, 0, 4, year) || !readDigits(text, 4, 2, month) || !readDigits(text, 6, 2, day))
        return DateTime::null();
    if (text.size() >= 12 && (!readDigits(text, 8, 2, hour) || !readDigits(text, 10, 2, minute)))
        return DateTime::null();
    // With 8 characters, hour and minute stay 0, so the day starts at midnight.
    if (year < 1600 || year > 2400 || month < 1 || month > 12 || day < 1
        || day > DateTime::daysInMonth(year, month) || hour > 23 || minute > 59)
        return DateTime::null();
    return DateTime::fromFields(year, month, day, hour, minute);
}

bool due(const Registry &registry, const DateTime &now)
{
    // With no postponement stored, or a stored version of 0, the notice is always due.
    if (registry.dword(RegistryRoot::CurrentUser, kKey, "Version").value_or(0) == 0)
        return true;
    const DateTime next = parseNext(registry.string(RegistryRoot::CurrentUser, kKey, "Next").value_or(""));
    if (!next.isValid() || !now.isValid())
        return true;
    // A "Next" more than five days ahead counts as due. That is farther than postpone ever writes,
    // since postpone writes at most three days from midnight.
    if (next.toSeconds() - now.toSeconds() > 5 * kDay)
        return true;
    // The notice is due once now reaches "Next"; exactly equal counts as reached.
    return !(now < next);
}

void postpone(Registry &registry, int version, int selection, const DateTime &now)
{
    if (selection != 1 && selection != 2)
        return;
    // Postponing counts from today's midnight, not from now.
    const auto today = now.fields();
    if (!today)
        return;
    const DateTime midnight = DateTime::fromFields(today->year, today->month, today->day);
    // Selection 2 on the 15th at 14:00 gives the 18th at 0:00, and that is stored as the
    // 8-character "yyyymmdd". Selection 1 gives the 16th.
    const auto next = DateTime::fromSeconds(midnight.toSeconds() + (selection == 1 ? 1 : 3) * kDay).fields();
    if (!next)
        return;
    char text[16];
    std::snprintf(text, sizeof text, "%04d%02d%02d", next->year, next->month, next->day);
    registry.setDword(RegistryRoot::CurrentUser, kKey, "Version", uint32_t(version));
    registry.setString(RegistryRoot::CurrentUser, kKey, "Next", text);
}

std::string formatVersion(int version)
{
    char text[32];
    // 381 gives "3.81" and 405 gives "4.05".
    std::snprintf(text, sizeof text, "%d.%02d", version / 100, version % 100);
    return text;
}

} // namespace newversion
