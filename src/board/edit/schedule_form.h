#pragma once

#include "storage/date_time.h"
#include "storage/schedule_record.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

// The values of the registration and change dialogs and the rules that turn
// them into the record to write: times and their presets, the tentative and
// withheld marks, a change of member, and the checks made on OK.
class ScheduleForm {
public:
    enum class Mode { New, Change };
    enum class Error { None, ZeroLength, InvalidTime };

    // Items of the time-preset list.
    enum Preset { Specified = 0, AllDay, WorkingHours, Morning, Afternoon, Evening, Customise };

    // Eight HHMM values: working hours, morning, afternoon, evening, each a
    // start and an end.
    using CustomTimes = std::array<int, 8>;
    static constexpr std::string_view kDefaultCustomTime = "09001730090012001300173019002300";
    static constexpr uint32_t kDefaultColour = 0x0080FF00; // RGB(0, 255, 128)

    // record: the working record (member, start and end set; its flags as
    // stored). listIndex: its position in the displayed list in change mode.
    ScheduleForm(Mode mode, const ScheduleRecord &record, int listIndex = -1);

    Mode mode() const { return m_mode; }
    int listIndex() const { return m_listIndex; }
    const ScheduleRecord &record() const { return m_record; }

    // The setting `CustomTime` as eight values; a text that is not 32 digits
    // (a hand-edited or damaged setting) gives the defaults.
    static CustomTimes parseCustomTime(std::string_view text);
    static std::string formatCustomTime(const CustomTimes &values);
    // Every value a time from 0000 to 2359 (the minutes are not checked).
    static bool customTimesValid(const CustomTimes &values);

    // Applies a preset of the list to the times, keeping the date. Specified
    // and Customise change nothing. Returns whether the times changed.
    bool applyPreset(int preset, std::string_view customTime);
    int preset() const { return m_preset; }
    void setPreset(int preset) { m_preset = preset; }

    // The calendar's date for both ends, keeping their times.
    void setDate(int year, int month, int day);
    // A clock's time for one end, keeping the date; the preset returns to
    // "specified".
    void setStartTime(int hour, int minute);
    void setEndTime(int hour, int minute);

    // Moves the schedule to another member: the tentative and confirmed
    // marks belong to the old member's rules and are cleared; the caller
    // then asks the new member's rule and calls setTentative when it says
    // tentative only.
    void changeMember(const StoredText &memberCode);
    const StoredText &memberCode() const { return m_record.memberCode; }

    bool isTentative() const;
    void setTentative(bool on);
    // Texts withheld (0x0200 alone); has no meaning while tentative, whose
    // mark uses the same bit.
    bool textsWithheld() const;
    void setTextsWithheld(bool on);
    bool contentWithheld() const;
    void setContentWithheld(bool on);

    // Texts as the dialog took them (StoredText::fromEdit keeps an untouched
    // one's bytes; typedtext::take says why a typed one is refused).
    void setContent(const StoredText &text) { m_record.content = text; }
    void setRemarks(const StoredText &text) { m_record.remarks = text; }
    void setRegistrant(const StoredText &name) { m_record.registrant = name; }
    void setColour(uint32_t colour) { m_record.colour = colour; }
    // The delete key kept for the extension component (flag 0x0100 follows).
    void setProtection(const StoredText &text) { m_record.setProtection(text); }

    // The colour of a new schedule when type colours are not in use: with
    // `Random`, one of the 64 palette colours chosen by rand (0..32767);
    // else defColour.
    static uint32_t initialColour(bool random, int rand, uint32_t defColour);
    static uint32_t paletteColour(int rand);

    // The checks of OK and the final touches: ends in order, not of zero
    // length, update time now. The record is ready to write when None.
    Error finish(const DateTime &now);

    // "%d年%d月%d日(曜)" and "%d:%02d"; empty unless valid.
    static std::string longDate(const DateTime &t);
    static std::string timeText(const DateTime &t);
    // The question before registering and before deleting.
    static std::string confirmRegisterText(const DateTime &start, const std::string &memberName);
    static std::string confirmDeleteText(const ScheduleRecord &record, const std::string &memberName);

private:
    Mode m_mode;
    int m_listIndex;
    int m_preset = Specified;
    ScheduleRecord m_record;
};
