/*
 * Plain rules behind the option pages and the sheet's result: range checks, the HTML name check,
 * the default HTML folder, the 24:00 close time translation, and outcomeOf. outcomeOf compares the
 * settings before and after OK and decides what must be redone, such as relayout, reloading types,
 * asking about typicals, opening the group or scrolling.
 */
#include "app/options/options_rules.h"

#include "app/settings.h"
#include "platform/standard_folders.h"

#include <algorithm>
#include <cctype>

namespace optionsrules {

bool inRange(int value, int low, int high)
{
    return value >= low && value <= high;
}

bool timeRangeValid(int openHour, int openMinute, int closeHour, int closeMinute)
{
    return inRange(openHour, 0, 23) && inRange(openMinute, 0, 59) && inRange(closeHour, 0, 23)
        && inRange(closeMinute, 0, 59);
}

bool htmlFileNameValid(const std::string &name, bool defaultFolder)
{
    if (defaultFolder)
        return true;
    // The name needs something before its extension; for example ".htm" is refused and "a.htm"
    // passes.
    if (name.size() <= 4)
        return false;
    std::string lower = name;
    // Lowercasing lets ".HTML" or ".Htm" pass too.
    std::transform(lower.begin(), lower.end(), lower.begin(),
        [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    const auto endsWith = [&lower](std::string_view suffix) {
        return lower.size() >= suffix.size()
            && lower.compare(lower.size() - suffix.size(), suffix.size(), suffix) == 0;
    };
    return endsWith(".html") || endsWith(".htm");
}

std::string defaultHtmlFolder()
{
    return standardfolders::dataHome() + "/Velmora/Plannora";
}

void shownCloseTime(int &hour, int &minute)
{
    if (hour == 24 && minute == 0) {
        hour = 23;
        minute = 59;
    }
}

void storedCloseTime(int &hour, int &minute, int loadedHour, int loadedMinute)
{
    // 23:59 becomes 24:00 only when the loaded value was 24:00, so a real 23:59 is kept.
    if (hour == 23 && minute == 59 && loadedHour == 24 && loadedMinute == 0) {
        hour = 24;
        minute = 0;
    }
}

Outcome outcomeOf(const Settings &before, const Settings &after, bool openGroupNow, bool groupHasOwnTypicals)
{
    Outcome o;
    // Any change to the faces, sizes, row height or shown hours changes the rows' geometry, so the
    // board is laid out again.
    o.relayout = before.rowHeight != after.rowHeight || before.font != after.font
        || before.calFont != after.calFont || before.autoFontSize != after.autoFontSize
        || before.scheSize != after.scheSize || before.indexSize != after.indexSize
        || before.openHour != after.openHour || before.openMinute != after.openMinute
        || before.closeHour != after.closeHour || before.closeMinute != after.closeMinute;
    o.reloadTypes = before.typeFile != after.typeFile;
    // The typicals question is raised only when the file changed and the group has none of its
    // own.
    o.askTypicals = before.typicalFile != after.typicalFile && !groupHasOwnTypicals;
    // The group opens only if the box was ticked, the name changed and it is not empty.
    o.openGroup = openGroupNow && before.group != after.group && !after.group.empty();
    o.scrollToOpen = before.openHour != after.openHour || before.openMinute != after.openMinute;
    return o;
}

} // namespace optionsrules
