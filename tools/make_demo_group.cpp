// make_demo_group: writes the demo group that scripts/demo opens, a small
// sales department with its people, two meeting rooms, type colours and two
// months of schedules. Everything is written through the group and storage
// code, so the files are always in the current format. The output depends
// on the month argument alone: running it twice gives the same bytes.
//
//   make_demo_group OUT_FOLDER YYYYMM
//
// writes OUT_FOLDER/Demo.group, Demo.type and the month files of YYYYMM and
// the month after it. Month files are append-only, so those two are made
// afresh; schedules added to them since are lost.

#include "group/c_group.h"
#include "group/text_file.h"
#include "group/type_palette.h"
#include "storage/schedule_file.h"

#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

constexpr const char *kGroupName = "デモ営業部";
constexpr const char *kEditor = "デモ";

struct Member {
    const char *code;
    const char *name;
    const char *remarks;
    bool room;
};

const Member kMembers[] = {
    { "yamada", "山田 太郎", "部長", false },
    { "sato", "佐藤 花子", "課長", false },
    { "suzuki", "鈴木 一郎", "営業担当", false },
    { "takahashi", "高橋 美咲", "営業担当", false },
    { "tanaka", "田中 健太", "企画担当", false },
    { "ito", "伊藤 直子", "総務・庶務", false },
    { "room1", "第1会議室", "8名・プロジェクターあり", true },
    { "room2", "第2会議室", "4名", true },
};

enum Type { Meeting, Outside, Visitor, Trip, Leave, Work };

struct TypeColour {
    const char *name;
    int red, green, blue;
};

const TypeColour kTypes[] = {
    { "会議", 153, 204, 255 },
    { "外出", 255, 204, 102 },
    { "来客", 255, 153, 153 },
    { "出張", 204, 153, 255 },
    { "休暇", 192, 192, 192 },
    { "作業", 153, 230, 153 },
};

uint32_t colourOf(Type type)
{
    const TypeColour &t = kTypes[type];
    return uint32_t(t.red) | uint32_t(t.green) << 8 | uint32_t(t.blue) << 16;
}

const char *nameOf(const char *code)
{
    for (const Member &m : kMembers) {
        if (std::string(m.code) == code)
            return m.name;
    }
    return code;
}

// Adds the schedules of one month; stops at the first failure.
class MonthWriter {
public:
    MonthWriter(ScheduleFile &file, int year, int month)
        : m_file(file)
        , m_year(year)
        , m_month(month)
    {
    }

    // registrant: the member code of the person who booked it (the member
    // itself when empty).
    int add(const char *code, int day, int h1, int m1, int h2, int m2, const char *content, Type type,
        const char *remarks = "", uint32_t flags = 0, const char *registrant = nullptr)
    {
        if (!m_ok)
            return -1;
        ScheduleRecord r = make(code, day, h1, m1, h2, m2, content, type, remarks, registrant);
        r.kindAndFlags = flags;
        return check(m_file.add(r), content, day);
    }

    // Changes the times and remarks of a schedule, as its owner would.
    void move(int index, const char *code, int day, int h1, int m1, int h2, int m2, const char *content,
        Type type, const char *remarks)
    {
        if (!m_ok)
            return;
        ScheduleRecord r = make(code, day, h1, m1, h2, m2, content, type, remarks, nullptr);
        r.updated = r.updated.addDays(1);
        check(m_file.modify(r, index), content, day);
    }

    // Deletes a schedule. ScheduleFile::remove stamps the record with the
    // clock; the demo keeps its own time so that it comes out the same.
    void cancel(int index, const char *code, int day)
    {
        if (!m_ok)
            return;
        ScheduleRecord r;
        r.setKind(RecordKind::Delete);
        r.registrant = StoredText::fromUtf8(nameOf(code));
        r.updated = DateTime::fromFields(m_year, m_month, day, 12, 0).addDays(-1);
        r.target = m_file.chainRoot(index);
        check(m_file.append(r), "(削除)", day);
    }

    bool ok() const { return m_ok; }

private:
    ScheduleRecord make(const char *code, int day, int h1, int m1, int h2, int m2, const char *content,
        Type type, const char *remarks, const char *registrant) const
    {
        ScheduleRecord r;
        r.memberCode = StoredText::fromUtf8(code);
        r.content = StoredText::fromUtf8(content);
        r.remarks = StoredText::fromUtf8(remarks);
        r.colour = colourOf(type);
        r.registrant = StoredText::fromUtf8(nameOf(registrant ? registrant : code));
        r.start = DateTime::fromFields(m_year, m_month, day, h1, m1);
        r.end = DateTime::fromFields(m_year, m_month, day, h2, m2);
        // Booked two days ahead, at the end of the working day.
        r.updated = DateTime::fromFields(m_year, m_month, day, 17, 30).addDays(-2);
        return r;
    }

    int check(int result, const char *content, int day)
    {
        if (result < 0) {
            std::fprintf(stderr, "make_demo_group: %04d-%02d-%02d \"%s\" was refused (%d)\n", m_year, m_month,
                day, content, result);
            m_ok = false;
        }
        return result;
    }

    ScheduleFile &m_file;
    int m_year;
    int m_month;
    bool m_ok = true;
};

// The office is closed over the turn of the year.
bool isClosed(int month, int day)
{
    return (month == 12 && day >= 29) || (month == 1 && day <= 3);
}

// Whatever day the board is opened on, it shows bars, an overlap and a
// tentative schedule. Days off: the duty roster with a call taken during the
// duty, a trade fair on Saturdays, a trip on Sundays and over the holidays,
// and a golf outing not yet decided.
void writeDayOff(MonthWriter &w, int day, int dow)
{
    static const char *const roster[] = { "suzuki", "takahashi", "tanaka", "ito", "sato" };
    const char *duty = roster[day % 5];
    w.add(duty, day, 9, 0, 17, 0, "休日当番", Work, "緊急連絡先は総務まで");
    w.add(duty, day, 11, 0, 12, 0, "取引先からの電話対応", Work, "当番中の対応");
    w.add("yamada", day, 8, 0, 15, 0, "ゴルフコンペ", Outside, "参加は未定", scheduleflags::TentativeMark);
    if (dow == 6)
        w.add(duty == std::string("takahashi") ? "suzuki" : "takahashi", day, 10, 0, 17, 0,
            "展示会（東京ビッグサイト）", Outside, "ブース設営は前日");
    else
        w.add(duty == std::string("tanaka") ? "ito" : "tanaka", day, 0, 0, 23, 59, "家族旅行", Leave, "箱根");
}

// On every working day: the front desk's lunch cover overlaps a delivery,
// and an evening study session waits for confirmation.
void writeEveryWorkingDay(MonthWriter &w, int day)
{
    w.add("ito", day, 12, 0, 13, 0, "電話当番", Work);
    w.add("ito", day, 12, 30, 13, 0, "宅配便受取", Work, "備品の納品");
    w.add("tanaka", day, 18, 0, 19, 30, "勉強会", Meeting, "会場未定", scheduleflags::TentativeMark);
}

// A working month: the weekly routine, with its variations by week, and the
// few schedules that show the board's marks (tentative, withheld, changed,
// deleted).
void writeMonth(MonthWriter &w, int year, int month)
{
    const int days = DateTime::daysInMonth(year, month);
    int weekday[6] = {}; // how many of each weekday (1 Monday .. 5 Friday) so far
    for (int day = 1; day <= days; ++day) {
        const int dow = DateTime::fromFields(year, month, day).fields()->dayOfWeek;
        if (dow == 0 || dow == 6 || isClosed(month, day)) {
            writeDayOff(w, day, dow);
            continue;
        }
        writeEveryWorkingDay(w, day);
        const int nth = ++weekday[dow]; // the first, second... Monday
        const bool oddWeek = nth % 2 == 1;
        switch (dow) {
        case 1: // Monday
            for (const char *code : { "yamada", "sato", "suzuki", "takahashi", "tanaka", "ito" })
                w.add(code, day, 9, 0, 9, 30, "朝会", Meeting);
            w.add("room1", day, 9, 0, 9, 30, "朝会（営業部）", Meeting, "", 0, "ito");
            w.add("tanaka", day, 13, 0, 14, 0, "企画打合せ", Meeting, "新商品キャンペーンの件");
            w.add("sato", day, 13, 0, 14, 0, "企画打合せ", Meeting);
            w.add("room2", day, 13, 0, 14, 0, "企画打合せ（田中）", Meeting, "", 0, "tanaka");
            w.add("suzuki", day, 14, 30, 17, 0, oddWeek ? "C社訪問" : "D社訪問", Outside, "直帰予定");
            break;
        case 2: { // Tuesday
            const int visit = w.add("suzuki", day, 10, 0, 16, 0, "A社訪問", Outside, "横浜支店");
            if (nth == 1)
                w.move(visit, "suzuki", day, 13, 0, 17, 0, "A社訪問", Outside, "先方の都合で午後に変更");
            w.add("takahashi", day, 10, 30, 12, 0, "B社来社", Visitor, "見積りの説明。資料は共有フォルダ");
            w.add("room2", day, 10, 30, 12, 0, "B社来社（高橋）", Visitor, "", 0, "takahashi");
            w.add("yamada", day, 10, 30, 11, 0, "B社来社 挨拶", Visitor);
            if (nth == 2)
                w.add("ito", day, 9, 0, 11, 0, "健康診断", Leave, "", scheduleflags::ContentWithheld);
            else
                w.add("ito", day, 15, 0, 16, 0, "備品の発注", Work);
            break;
        }
        case 3: // Wednesday
            w.add("sato", day, 9, 30, 12, 0, "月次報告書作成", Work);
            w.add("sato", day, 11, 0, 11, 30, "電話会議（本社）", Meeting, "Web会議のURLはメール参照");
            w.add("room1", day, 13, 30, 14, 30, "プロジェクト定例", Meeting, "", 0, "sato");
            w.add("sato", day, 13, 30, 14, 30, "プロジェクト定例", Meeting);
            w.add("tanaka", day, 13, 30, 14, 30, "プロジェクト定例", Meeting);
            if (nth == 3)
                w.add("yamada", day, 10, 0, 12, 0, "取締役会", Meeting, "日程調整中",
                    scheduleflags::TentativeMark);
            w.add("yamada", day, 15, 0, 17, 0, "部長会議", Meeting, "本社 5階");
            break;
        case 4: { // Thursday
            w.add("tanaka", day, 13, 0, 17, 30, "企画書作成", Work);
            w.add("yamada", day, 14, 0, 15, 30, "採用面接", Meeting, "応募者2名");
            w.add("ito", day, 14, 0, 15, 30, "採用面接", Meeting);
            w.add("room1", day, 14, 0, 15, 30, "採用面接", Meeting, "", 0, "ito");
            if (nth == 1) {
                const int talk = w.add("takahashi", day, 10, 0, 11, 0, "C社打合せ", Outside);
                w.cancel(talk, "takahashi", day);
            }
            if (!oddWeek)
                w.add("suzuki", day, 8, 0, 19, 0, "大阪出張", Trip, "新幹線 7:30 東京発");
            break;
        }
        case 5: // Friday
            for (const char *code : { "yamada", "sato", "suzuki", "takahashi", "tanaka", "ito" })
                w.add(code, day, 16, 0, 17, 0, "週次ミーティング", Meeting);
            w.add("room1", day, 16, 0, 17, 0, "週次ミーティング", Meeting, "", 0, "ito");
            if (nth == 2)
                w.add("takahashi", day, 9, 0, 18, 0, "休暇", Leave, "年次有給休暇");
            else
                w.add("takahashi", day, 10, 0, 12, 0, "提案書レビュー", Work);
            break;
        }
    }
}

bool writeTypes(const std::string &path)
{
    TypePalette types;
    std::vector<std::string> names;
    std::vector<uint32_t> colours;
    for (int i = 0; i < int(std::size(kTypes)); ++i) {
        names.push_back(kTypes[i].name);
        colours.push_back(colourOf(Type(i)));
    }
    types.setEntries(std::move(names), std::move(colours));
    return textfile::replaceContents(path, types.formatted());
}

bool writeGroup(const std::string &path)
{
    CGroup::Environment environment;
    environment.userName = kEditor;
    CGroup group(std::move(environment));
    if (!group.create(path, StoredText::fromUtf8(kGroupName), groupflags::ShareTypes))
        return false;
    for (const Member &m : kMembers) {
        if (group.addMember(StoredText::fromUtf8(m.name), StoredText::fromUtf8(m.code),
                StoredText::fromUtf8(m.remarks), m.room)
            < 0)
            return false;
    }
    group.leaveEditMode();
    // Every save keeps the previous file as a backup; the demo needs none.
    ::unlink((path + ".bak").c_str());
    return true;
}

bool writeMonths(const std::string &groupPath, int year, int month)
{
    CGroup group;
    if (!group.ReadFile(groupPath))
        return false;
    for (int i = 0; i < 2; ++i) {
        ScheduleFile file(&group);
        file.setMonth(year, month, groupPath);
        ::unlink(file.path().c_str());
        MonthWriter writer(file, year, month);
        writeMonth(writer, year, month);
        if (!writer.ok())
            return false;
        std::printf("%s\n", file.path().c_str());
        if (++month > 12) {
            month = 1;
            ++year;
        }
    }
    return true;
}

bool parseMonth(const std::string &text, int &year, int &month)
{
    if (text.size() != 6 || text.find_first_not_of("0123456789") != std::string::npos)
        return false;
    year = std::atoi(text.substr(0, 4).c_str());
    month = std::atoi(text.substr(4).c_str());
    return year >= 1900 && month >= 1 && month <= 12;
}

} // namespace

int main(int argc, char **argv)
{
    int year = 0, month = 0;
    if (argc != 3 || !parseMonth(argv[2], year, month)) {
        std::fprintf(stderr,
            "Usage: make_demo_group OUT_FOLDER YYYYMM\n"
            "Writes the demo group Demo.group, its type colours and the month files of\n"
            "YYYYMM and the month after it into OUT_FOLDER.\n");
        return 2;
    }
    std::string folder = argv[1];
    if (folder.empty() || folder.back() != '/')
        folder += '/';
    const std::string groupPath = folder + "Demo.group";
    // A group file left from an earlier run is replaced without asking.
    ::unlink(groupPath.c_str());
    if (!writeTypes(folder + "Demo.type")) {
        std::fprintf(stderr, "make_demo_group: cannot write %sDemo.type\n", folder.c_str());
        return 1;
    }
    if (!writeGroup(groupPath) || !writeMonths(groupPath, year, month))
        return 1;
    std::printf("%s\n", groupPath.c_str());
    return 0;
}
