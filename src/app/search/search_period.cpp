/*
 * Reads the two period texts as whole days, chooses what the fields show when the dialog opens,
 * keeps the ends in the registry, and turns the ends into day numbers and month numbers. Both ends
 * are cut to 0:00 of their day, so every comparison uses day numbers only.
 */
#include "app/search/search_period.h"

#include "app/search/date_field.h"
#include "app/settings.h"
#include "platform/registry.h"

namespace {

constexpr const char *kStoredFirst = "SearchDts";
constexpr const char *kStoredLast = "SearchDte";

DateTime dayOf(const DateTime &date)
{
    const auto f = date.fields();
    // Hour and minute are dropped; a date with no fields stays invalid.
    return f ? DateTime::fromFields(f->year, f->month, f->day) : DateTime::invalid();
}

int64_t dayNumber(const DateTime &date)
{
    int64_t day = 0;
    int32_t second = 0;
    // INT64_MIN marks an end that has no day.
    return date.dayAndSecond(day, second) ? day : INT64_MIN;
}

int monthKey(const DateTime &date)
{
    const auto f = date.fields();
    // For example, January 2026 gives 2026 * 12 + 0 = 24312; a date with no fields gives 0.
    return f ? f->year * 12 + f->month - 1 : 0;
}

} // namespace

std::optional<SearchPeriod> SearchPeriod::fromTexts(const std::string &firstText, const std::string &lastText)
{
    const auto first = datefield::parse(firstText), last = datefield::parse(lastText);
    if (!first || !last)
        return std::nullopt;
    SearchPeriod period { dayOf(*first), dayOf(*last) };
    // For example, "20260105" and "20250101" give first 2025-01-01 and last 2026-01-05.
    if (dayNumber(period.last) < dayNumber(period.first))
        std::swap(period.first, period.last);
    return period;
}

SearchPeriod::Texts SearchPeriod::initialTexts(
    const std::string &storedFirst, const std::string &storedLast, const DateTime &today)
{
    if (!storedFirst.empty() && !storedLast.empty())
        return { storedFirst, storedLast };
    // An empty last end gives the default, whatever first holds; a stored last with an empty first
    // gives empty fields.
    if (storedLast.empty()) {
        const DateTime day = dayOf(today);
        // For example, today 2026-01-05 gives "20250105" and "20260105".
        return { datefield::format(day.addDays(-kDefaultDays)), datefield::format(day) };
    }
    return {};
}

SearchPeriod::Texts SearchPeriod::initialTexts(const Registry &registry, const DateTime &today)
{
    const auto read = [&registry](const char *name) {
        return registry.string(RegistryRoot::CurrentUser, Settings::kPropertyKey, name)
            .value_or(std::string());
    };
    return initialTexts(read(kStoredFirst), read(kStoredLast), today);
}

void SearchPeriod::store(Registry &registry) const
{
    registry.setString(
        RegistryRoot::CurrentUser, Settings::kPropertyKey, kStoredFirst, datefield::format(first));
    registry.setString(
        RegistryRoot::CurrentUser, Settings::kPropertyKey, kStoredLast, datefield::format(last));
}

bool SearchPeriod::contains(const DateTime &start, const DateTime &end) const
{
    int64_t startDay = 0, endDay = 0;
    int32_t second = 0;
    if (!start.dayAndSecond(startDay, second) || !end.dayAndSecond(endDay, second))
        return false;
    // Both ends are inclusive: a schedule that starts on the first day or ends on the last day is
    // within the period.
    return startDay >= dayNumber(first) && endDay <= dayNumber(last);
}

int SearchPeriod::lastMonthKey() const
{
    return monthKey(last);
}

int SearchPeriod::firstMonthKey() const
{
    return monthKey(first);
}
