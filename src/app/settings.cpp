#include "app/settings.h"

#include "board/edit/schedule_form.h"
#include "board/view/index_cells.h"
#include "platform/registry.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <functional>

namespace {

constexpr RegistryRoot kUser = RegistryRoot::CurrentUser;
constexpr size_t kMaxUserNameBytes = 1024;

// Every number read is pulled into the range its users can work with: a hive
// edited by hand or damaged must not overflow the view's arithmetic or make
// it allocate a screen no display has.
int readInt(
    const Registry &registry, const char *name, int fallback, int lowest = INT_MIN, int highest = INT_MAX)
{
    const auto value = registry.dword(kUser, Settings::kPropertyKey, name);
    return value ? std::clamp(static_cast<int>(*value), lowest, highest) : fallback;
}

// Window coordinates and sizes: what a desktop of several screens can hold.
constexpr int kLargestCoordinate = 32767;
constexpr int kLargestExtent = 16384;

std::string readString(const Registry &registry, const char *name, const std::string &fallback)
{
    const auto value = registry.string(kUser, Settings::kPropertyKey, name);
    return value ? *value : fallback;
}

RegistryValue dwordValue(int value)
{
    RegistryValue v;
    v.type = RegistryValue::Type::Dword;
    v.dword = static_cast<uint32_t>(value);
    return v;
}

RegistryValue stringValue(const std::string &value)
{
    RegistryValue v;
    v.type = RegistryValue::Type::String;
    v.text = value;
    return v;
}

// Writes one setting at exit. A value changed since start is stored; one left
// as it was only fills a gap in the hive. Two copies of the program that exit
// together therefore never undo each other's changes with stale values.
void writeValue(Registry &registry, const char *name, const RegistryValue &value, bool changedSinceLoad)
{
    const auto held = registry.value(kUser, Settings::kPropertyKey, name);
    if (held == value)
        return;
    if (!held && !changedSinceLoad)
        registry.setDefault(kUser, Settings::kPropertyKey, name, value);
    else if (value.type == RegistryValue::Type::Dword)
        registry.setDword(kUser, Settings::kPropertyKey, name, value.dword);
    else
        registry.setString(kUser, Settings::kPropertyKey, name, value.text);
}

void writeInt(Registry &registry, const char *name, int value, int loaded)
{
    writeValue(registry, name, dwordValue(value), value != loaded);
}

void writeString(Registry &registry, const char *name, const std::string &value, const std::string &loaded)
{
    writeValue(registry, name, stringValue(value), value != loaded);
}

// "HHMM" into hour and minute, each read as a decimal prefix.
void parseHourMinute(const std::string &text, int &hour, int &minute)
{
    hour = std::clamp(std::atoi(text.substr(0, 2).c_str()), 0, 24);
    minute = text.size() > 2 ? std::clamp(std::atoi(text.substr(2, 2).c_str()), 0, 59) : 0;
}

std::string formatHourMinute(int hour, int minute)
{
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%02d%02d", hour, minute);
    return buffer;
}

// The values read at start and written at exit, in that order. One table
// serves both directions so that the two can never drift apart.
struct IntField {
    const char *name;
    int Settings::*member;
    int lowest = INT_MIN;
    int highest = INT_MAX;
};

const IntField kIntFieldsBeforeColor[] = {
    { "NoMemDC", &Settings::noMemDC },
    { "EndTime", &Settings::endTime },
    { "VertWidth", &Settings::vertWidth, 0, kLargestExtent },
    { "PixelPerHour", &Settings::pixelPerHour, 1, 1000 },
    { "RowHeight", &Settings::rowHeight, 1, 65536 },
    { "ByFive", &Settings::byFive },
    { "ByFiveEx", &Settings::byFiveEx },
    { "Random", &Settings::random },
    { "Cross", &Settings::cross },
};

const IntField kIntFieldsAfterViewport[] = {
    { "Window", &Settings::window, 0, 2 },
    { "ScheSize", &Settings::scheSize, 1, 100 },
    { "IndexSize", &Settings::indexSize, 1, 100 },
    { "Remark", &Settings::remark },
    { "AutoFontSize", &Settings::autoFontSize },
    { "Check", &Settings::check },
    { "Pms", &Settings::pms },
    { "Stripe", &Settings::stripe },
    { "AutoRefresh", &Settings::autoRefresh },
    { "Interval", &Settings::interval, 5, 100 },
    { "NoClip", &Settings::noClip },
    { "Canvas1st", &Settings::canvas1st },
    { "Twelve", &Settings::twelve },
    { "Confirm", &Settings::confirm },
    { "DragInd", &Settings::dragInd },
    { "WndTop", &Settings::wndTop, -kLargestCoordinate, kLargestCoordinate },
    { "WndLeft", &Settings::wndLeft, -kLargestCoordinate, kLargestCoordinate },
    { "WndBottom", &Settings::wndBottom, -kLargestCoordinate, kLargestCoordinate },
    { "WndRight", &Settings::wndRight, -kLargestCoordinate, kLargestCoordinate },
    { "B0Pos", &Settings::b0Pos, 0, 64 },
    { "B0Width", &Settings::b0Width, 0, kLargestExtent },
    { "B0Height", &Settings::b0Height, 0, kLargestExtent },
};

struct StringField {
    const char *name;
    std::string Settings::*member;
};

const StringField kStringFields[] = {
    { "Group", &Settings::group },
    { "Font", &Settings::font },
    { "CalFont", &Settings::calFont },
    { "User", &Settings::user },
    { "TypeFile", &Settings::typeFile },
    { "HtmlOutputFile", &Settings::htmlOutputFile },
};

// Values other parts of the program keep in the same key, read after the
// start-up values and written after them.
const IntField kIntFieldsOfOtherParts[] = {
    { "CSV", &Settings::csv },
    { "CSV_Delimiter", &Settings::csvDelimiter },
    { "CSV_Update", &Settings::csvUpdate },
    { "CALSIZE", &Settings::calSize },
    { "ClockSize", &Settings::clockSize },
    { "MonoPrint", &Settings::monoPrint },
};

int weekendBits(const Settings &s)
{
    return (s.saturdayBlue ? 2 : 0) | (s.sundayRed ? 1 : 0);
}

// Only the list, personal and calendar modes are kept.
int validMode(int mode)
{
    return mode >= 0 && mode <= 2 ? mode : 0;
}

// The member column may not take the whole of the last normal window.
void fitMemberColumn(Settings &s)
{
    if (s.window != 0)
        return;
    // A first start has no stored window: its width counts as 0, which
    // leaves the column at 100 pixels.
    s.vertWidth = indexcells::initialWidth(s.vertWidth, s.wndRight - s.wndLeft);
}

} // namespace

Settings Settings::load(
    const Registry &registry, const std::string &accountName, const std::string &programFolder)
{
    Settings s;
    for (const auto &field : kIntFieldsBeforeColor)
        s.*field.member = readInt(registry, field.name, s.*field.member, field.lowest, field.highest);
    s.defColor = static_cast<uint32_t>(readInt(registry, "DefColor", static_cast<int>(s.defColor)));
    s.viewport = readInt(registry, "Viewport", 8 * s.pixelPerHour, 0, 24 * s.pixelPerHour);
    for (const auto &field : kIntFieldsAfterViewport)
        s.*field.member = readInt(registry, field.name, s.*field.member, field.lowest, field.highest);
    for (const auto &field : kStringFields)
        s.*field.member = readString(registry, field.name, s.*field.member);

    if (s.user.empty())
        s.user = accountName.substr(0, kMaxUserNameBytes);
    fitMemberColumn(s);

    s.ver = readInt(registry, "Ver", 0);
    s.mode = readInt(registry, "Mode", 0);
    parseHourMinute(readString(registry, "OpenTime", "0000"), s.openHour, s.openMinute);
    parseHourMinute(readString(registry, "CloseTime", "2400"), s.closeHour, s.closeMinute);
    s.typicalFile = readString(registry, "TypicalFile", "");
    if (s.typicalFile.empty())
        s.typicalFile = programFolder + "Typicals.dat";
    s.f7IsPrev = readInt(registry, "F7IsPrev", 0);
    const int weekend = readInt(registry, "Weekend", 3);
    s.sundayRed = (weekend & 1) != 0;
    s.saturdayBlue = (weekend & 2) != 0;
    s.onServer = readInt(registry, "OnServer", 0);
    for (const auto &field : kIntFieldsOfOtherParts)
        s.*field.member = readInt(registry, field.name, s.*field.member, field.lowest, field.highest);
    s.customTime = readString(registry, "CustomTime", std::string(ScheduleForm::kDefaultCustomTime));
    return s;
}

void Settings::save(Registry &registry, const Settings &asLoaded) const
{
    for (const auto &field : kIntFieldsBeforeColor)
        writeInt(registry, field.name, this->*field.member, asLoaded.*field.member);
    writeInt(registry, "DefColor", static_cast<int>(defColor), static_cast<int>(asLoaded.defColor));
    writeInt(registry, "Viewport", viewport, asLoaded.viewport);
    for (const auto &field : kIntFieldsAfterViewport)
        writeInt(registry, field.name, this->*field.member, asLoaded.*field.member);
    for (const auto &field : kStringFields)
        writeString(registry, field.name, this->*field.member, asLoaded.*field.member);

    writeString(registry, "OpenTime", formatHourMinute(openHour, openMinute),
        formatHourMinute(asLoaded.openHour, asLoaded.openMinute));
    writeString(registry, "CloseTime", formatHourMinute(closeHour, closeMinute),
        formatHourMinute(asLoaded.closeHour, asLoaded.closeMinute));
    writeInt(registry, "Weekend", weekendBits(*this), weekendBits(asLoaded));
    writeVersion(registry);
    writeInt(registry, "Mode", validMode(mode), asLoaded.mode);
    writeString(registry, "TypicalFile", typicalFile, asLoaded.typicalFile);
    writeInt(registry, "OnServer", onServer, asLoaded.onServer);
    for (const auto &field : kIntFieldsOfOtherParts)
        writeInt(registry, field.name, this->*field.member, asLoaded.*field.member);
    writeString(registry, "CustomTime", customTime, asLoaded.customTime);
}

void Settings::writeVersion(Registry &registry)
{
    registry.setDword(kUser, kPropertyKey, "Ver", static_cast<uint32_t>(kVersion));
}

std::string Settings::selectedMember(const Registry &registry, const std::string &groupName)
{
    return registry.string(kUser, kSelectedKey, groupName).value_or(std::string());
}

void Settings::setSelectedMember(
    Registry &registry, const std::string &groupName, const std::string &memberCode)
{
    registry.setString(kUser, kSelectedKey, groupName, memberCode);
}
