#pragma once

#include "net/ad_info.h"
#include "net/text_ad_info.h"
#include "storage/date_time.h"

#include <string>
#include <string_view>

class Registry;

// The new-version notice: which version record applies after fresh
// advertisement information, whether the user postponed it, and the
// postponement the notice dialog stores.
namespace newversion {

// This program's version times 100; records count as newer from one above.
constexpr int kRunningVersion = 381;
constexpr const char *kKey = "Software\\Velmora\\Plannora\\NewVerInfo";

struct Notice {
    enum class Mode { None, Required, NewVersion };
    Mode mode = Mode::None;
    VersionRecord record;
};

// The first record of the kind ("f" when required) of the banner
// information, else of the text-ad information; nullptr when neither has one.
const VersionRecord *firstRecord(const AdInfo &adInfo, const TextAdInfo &textAdInfo, bool required);

// What to show: a required version of 382 or more first; otherwise a new
// version of 382 or more when the notice is due.
Notice choose(
    const AdInfo &adInfo, const TextAdInfo &textAdInfo, const Registry &registry, const DateTime &now);

// "Next" as a date: 8 characters are that day at 0:00, 12 or more add hour
// and minute; anything else, or a field out of range, is no date (null).
DateTime parseNext(std::string_view text);
// Whether the new-version notice may show now ("Version" 0 or absent, "Next"
// no date, more than 5 days ahead, or reached).
bool due(const Registry &registry, const DateTime &now);
// The list of the notice: 0 shows it every time (stores nothing), 1 not
// today, 2 not for three days.
void postpone(Registry &registry, int version, int selection, const DateTime &now);

// "%d.%02d" of a version times 100.
std::string formatVersion(int version);

} // namespace newversion
