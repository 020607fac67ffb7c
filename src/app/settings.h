#pragma once

#include <cstdint>
#include <string>

class Registry;

// Every user setting of the board, as one value. Loaded from the user's
// registry at start and written back at exit; the options pages edit it in
// memory in between.
struct Settings {
    static constexpr int kVersion = 381; // the program's version x100
    static constexpr const char *kPropertyKey = "Software\\Velmora\\Plannora\\Property";
    static constexpr const char *kSelectedKey = "Software\\Velmora\\Plannora\\Selected";

    int noMemDC = 0;
    int endTime = 0;
    int vertWidth = 200;
    int pixelPerHour = 50;
    int rowHeight = 30;
    int byFive = 1;
    int byFiveEx = 1;
    int random = 1;
    int cross = 1;
    uint32_t defColor = 0x80FF00;
    int viewport = 8 * 50; // 8:00 at the default scale
    int window = 0; // 0 normal, 1 minimized, 2 maximized
    int scheSize = 10;
    int indexSize = 10;
    int remark = 0;
    int autoFontSize = 1;
    int check = 1;
    int pms = 1;
    int stripe = 1;
    int autoRefresh = 0;
    int interval = 15;
    int noClip = 0;
    int canvas1st = 1;
    int twelve = 0;
    int confirm = 0;
    int dragInd = 1;
    int wndTop = 0, wndLeft = 0, wndBottom = 0, wndRight = 0;
    int b0Pos = 0, b0Width = 140, b0Height = 40;
    std::string group;
    std::string font = "ＭＳ Ｐゴシック";
    std::string calFont = "ＭＳ Ｐゴシック";
    // The calendar and clock popups' sizes, (width << 16) | height.
    int calSize = 11796630;
    int clockSize = 9830550;
    std::string user;
    std::string typeFile;
    std::string htmlOutputFile;

    int ver = 0; // as found at start
    int mode = 0;
    int openHour = 0, openMinute = 0;
    int closeHour = 24, closeMinute = 0;
    std::string typicalFile;
    int f7IsPrev = 0;
    bool sundayRed = true;
    bool saturdayBlue = true;
    int onServer = 0;

    // CSV export options: date format (0 long, 1 "y/m/d"), separator (0
    // comma, 1 tab), whether the update time is written.
    int csv = 0;
    int csvDelimiter = 0;
    int csvUpdate = 0;
    // Printing: every bar grey with black text.
    int monoPrint = 0;
    // The four time ranges of the schedule dialog's presets: 32 digits, eight
    // HHMM values; empty until read.
    std::string customTime;

    bool operator==(const Settings &) const = default;

    // Reads every value (missing or unreadable ones take their defaults) and
    // fills in what start-up derives: the user name from the account when
    // empty, the typical-schedules file beside the program when empty, and a
    // member column no wider than the last normal window allows.
    static Settings load(
        const Registry &registry, const std::string &accountName, const std::string &programFolder);

    // The exit write: every value into the registry's memory (the registry's
    // own save() puts it on disk). asLoaded is the object as load() returned
    // it: values changed since then are stored, the others only fill gaps, so
    // that another copy's changes saved meanwhile survive. A mode outside
    // 0..2 is written as 0.
    void save(Registry &registry, const Settings &asLoaded) const;

    // Marks the registry as written by this version (done at start too).
    static void writeVersion(Registry &registry);

    // The member selected when a group was last left ("Selected" subkey).
    static std::string selectedMember(const Registry &registry, const std::string &groupName);
    static void setSelectedMember(
        Registry &registry, const std::string &groupName, const std::string &memberCode);
};
