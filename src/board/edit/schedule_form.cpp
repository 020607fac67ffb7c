/*
 * Keeps a working copy of a schedule record for the registration and change dialogs and rewrites
 * its times, member and flags as each control changes. Presets and clocks replace only the time of
 * day, and the calendar replaces only the date, both through the date-time's fields. Flag edits
 * respect that the tentative mark shares a bit with the texts-withheld mark. finish is the last
 * call before writing: it puts the ends in order and stamps the update time.
 */
#include "board/edit/schedule_form.h"

#include "res/form_texts.h"
#include "res/format.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <utility>

namespace {

// A time of day from HHMM. The customisation dialog lets minutes up to 99
// through; such a value stands for the last minute of its hour rather than
// an invalid date-time.
int minuteOfHhmm(int hhmm)
{
    // Example: 1799 gives hour 17 and minute 99 clamped to 59, so 17:59 (minute 1079); 2500 gives
    // 23:00.
    const int hour = std::clamp(hhmm / 100, 0, 23);
    const int minute = std::clamp(hhmm % 100, 0, 59);
    return hour * 60 + minute;
}

DateTime withTime(const DateTime &t, int minuteOfDay)
{
    // An invalid date-time has no fields, so the result stays invalid, which finish later reports.
    const auto f = t.fields();
    if (!f)
        return DateTime::invalid();
    return DateTime::fromFields(f->year, f->month, f->day, minuteOfDay / 60, minuteOfDay % 60);
}

DateTime withDate(const DateTime &t, int year, int month, int day)
{
    // An invalid t gets midnight on the new date instead of staying invalid.
    const auto f = t.fields();
    const int hour = f ? f->hour : 0;
    const int minute = f ? f->minute : 0;
    return DateTime::fromFields(year, month, day, hour, minute);
}

} // namespace

ScheduleForm::ScheduleForm(Mode mode, const ScheduleRecord &record, int listIndex)
    : m_mode(mode)
    , m_listIndex(listIndex)
    , m_record(record)
{
}

ScheduleForm::CustomTimes ScheduleForm::parseCustomTime(std::string_view text)
{
    // Only exactly 32 digits are read; anything else is replaced whole by the defaults, so every
    // group read below is four digits.
    const bool digits = text.size() == 32
        && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
    const std::string_view source = digits ? text : kDefaultCustomTime;
    CustomTimes values {};
    for (size_t i = 0; i < values.size(); ++i) {
        int v = 0;
        for (size_t k = 0; k < 4; ++k)
            v = v * 10 + (source[i * 4 + k] - '0');
        values[i] = v;
    }
    return values;
}

std::string ScheduleForm::formatCustomTime(const CustomTimes &values)
{
    std::string out;
    for (const int v : values)
        out += res::format("%04d", v);
    return out;
}

bool ScheduleForm::customTimesValid(const CustomTimes &values)
{
    // Minutes above 59 pass, e.g. 1299; minuteOfHhmm clamps them when a preset is applied.
    return std::all_of(values.begin(), values.end(), [](int v) { return v >= 0 && v < 2360; });
}

bool ScheduleForm::applyPreset(int preset, std::string_view customTime)
{
    int start = 0;
    int end = 0;
    if (preset == AllDay) {
        end = 23 * 60 + 59;
    } else if (preset >= WorkingHours && preset <= Evening) {
        const CustomTimes values = parseCustomTime(customTime);
        // Each preset owns two consecutive values: Morning, one after WorkingHours, reads
        // values[2] and values[3].
        const size_t i = static_cast<size_t>(preset - WorkingHours) * 2;
        start = minuteOfHhmm(values[i]);
        end = minuteOfHhmm(values[i + 1]);
    } else {
        return false;
    }
    m_preset = preset;
    m_record.start = withTime(m_record.start, start);
    // The end is built on the start's date, so a preset always gives both ends the same day.
    m_record.end = withTime(m_record.start, end);
    return true;
}

void ScheduleForm::setDate(int year, int month, int day)
{
    m_record.start = withDate(m_record.start, year, month, day);
    m_record.end = withDate(m_record.end, year, month, day);
}

void ScheduleForm::setStartTime(int hour, int minute)
{
    m_record.start = withTime(m_record.start, hour * 60 + minute);
    m_preset = Specified;
}

void ScheduleForm::setEndTime(int hour, int minute)
{
    m_record.end = withTime(m_record.end, hour * 60 + minute);
    m_preset = Specified;
}

void ScheduleForm::changeMember(const StoredText &memberCode)
{
    if (memberCode == m_record.memberCode)
        return;
    m_record.memberCode = memberCode;
    // Withheld is cleared too, being part of the tentative mark's bits, so a texts-withheld
    // setting does not survive a member change.
    m_record.kindAndFlags &= ~(scheduleflags::Withheld | scheduleflags::Tentative | scheduleflags::Confirmed);
}

bool ScheduleForm::isTentative() const
{
    return (m_record.kindAndFlags & scheduleflags::Tentative) != 0;
}

void ScheduleForm::setTentative(bool on)
{
    // isTentative tests only the Tentative bit; this sets and clears the whole mark.
    if (on)
        m_record.kindAndFlags |= scheduleflags::TentativeMark;
    else
        m_record.kindAndFlags &= ~scheduleflags::TentativeMark;
}

bool ScheduleForm::textsWithheld() const
{
    return !isTentative() && (m_record.kindAndFlags & scheduleflags::Withheld) != 0;
}

void ScheduleForm::setTextsWithheld(bool on)
{
    // While tentative the bit is part of the tentative mark.
    if (isTentative())
        return;
    if (on)
        m_record.kindAndFlags |= scheduleflags::Withheld;
    else
        m_record.kindAndFlags &= ~scheduleflags::Withheld;
}

bool ScheduleForm::contentWithheld() const
{
    return (m_record.kindAndFlags & scheduleflags::ContentWithheld) != 0;
}

void ScheduleForm::setContentWithheld(bool on)
{
    if (on)
        m_record.kindAndFlags |= scheduleflags::ContentWithheld;
    else
        m_record.kindAndFlags &= ~scheduleflags::ContentWithheld;
}

uint32_t ScheduleForm::paletteColour(int rand)
{
    // rand is scaled to 0..64, and each two-bit field of a gives one of four levels per channel.
    // Example: rand 16384 gives a = 32, so red is 2 × 85 = 170 and green and blue are 0.
    const int a = std::clamp(rand, 0, 32767) * 64 / 32767;
    const uint32_t red = static_cast<uint32_t>((a >> 4) & 3) * 85;
    const uint32_t green = static_cast<uint32_t>((a >> 2) & 3) * 85;
    const uint32_t blue = static_cast<uint32_t>(a & 3) * 85;
    // Red goes in the low byte and blue in the third.
    return red | (green << 8) | (blue << 16);
}

uint32_t ScheduleForm::initialColour(bool random, int rand, uint32_t defColour)
{
    return random ? paletteColour(rand) : defColour;
}

ScheduleForm::Error ScheduleForm::finish(const DateTime &now)
{
    if (!m_record.start.isValid() || !m_record.end.isValid())
        return Error::InvalidTime;
    // Reversed ends are swapped rather than refused.
    if (m_record.end < m_record.start)
        std::swap(m_record.start, m_record.end);
    if (!(m_record.start < m_record.end))
        return Error::ZeroLength;
    // The update time is set only when every check passed.
    m_record.updated = now;
    return Error::None;
}

std::string ScheduleForm::longDate(const DateTime &t)
{
    const auto f = t.fields();
    if (!f)
        return {};
    return res::format(
        res::text::longDateWithWeekday, f->year, f->month, f->day, DateTime::weekdayLetter(f->dayOfWeek));
}

std::string ScheduleForm::timeText(const DateTime &t)
{
    const auto f = t.fields();
    if (!f)
        return {};
    return res::format(res::text::timeOfDay, f->hour, f->minute);
}

std::string ScheduleForm::confirmRegisterText(const DateTime &start, const std::string &memberName)
{
    return res::format(res::text::confirmRegister, longDate(start).c_str(), memberName.c_str());
}

std::string ScheduleForm::confirmDeleteText(const ScheduleRecord &record, const std::string &memberName)
{
    // Content and remarks go into the question as stored, whatever their withheld marks.
    return res::format(res::text::confirmDelete, record.content.utf8().c_str(),
        longDate(record.start).c_str(), memberName.c_str(), record.remarks.utf8().c_str());
}
