// Day view figures: placing a month's schedules on a board of members and
// painting a full screen of it, with a window system of its own (offscreen).
//
//   board_bench [benchmark options]
//   board_bench --png OUT_FOLDER [DEMO_FOLDER]
//
// The second form paints the board of the demo group (default "demo") and
// of generated groups into PNG files, to look at.
#include "app/shell_logic.h"
#include "board/board_widget.h"
#include "board/day_view_widget.h"
#include "board/member_column_widget.h"
#include "board/model/day_schedule_list.h"
#include "board/model/overlap_marks.h"
#include "board/view/time_ruler_widget.h"
#include "group/c_group.h"
#include "group/holiday_calendar.h"
#include "platform/prompter.h"
#include "storage/schedule_file.h"

#include <QApplication>
#include <QEventLoop>
#include <QFontDatabase>
#include <QImage>
#include <QPainter>
#include <QTimer>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <random>

namespace {

const DateTime kDay = DateTime::fromFields(2026, 12, 16);

std::vector<StoredText> memberCodes(int count)
{
    std::vector<StoredText> codes;
    for (int i = 0; i < count; ++i)
        codes.push_back("member" + std::to_string(i));
    return codes;
}

// perMember schedules a member on each of the days, some of them overlapping
// (the displayed day is the 16th).
std::vector<ScheduleRecord> busyMonth(int members, int perMember, std::initializer_list<int> days = { 16 })
{
    static const char *const texts[] = { "定例会議", "A社訪問（横浜支店）", "資料作成", "来客対応", "出張",
        "プロジェクト打合せ", "研修", "電話会議（本社）" };
    std::mt19937 random(7);
    std::vector<ScheduleRecord> month;
    for (int day : days) {
        for (int m = 0; m < members; ++m) {
            for (int i = 0; i < perMember; ++i) {
                ScheduleRecord r;
                r.memberCode = "member" + std::to_string(m);
                r.content = texts[random() % 8];
                r.colour = uint32_t(random() & 0xFFFFFF) | 0x404040;
                const int start = 7 * 60 + int(random() % (12 * 60));
                const int length = 15 + int(random() % 150);
                r.start = DateTime::fromFields(2026, 12, day, start / 60, start % 60);
                const int end = std::min(start + length, 23 * 60 + 59);
                r.end = DateTime::fromFields(2026, 12, day, end / 60, end % 60);
                if (i == 3)
                    r.kindAndFlags = scheduleflags::TentativeMark;
                month.push_back(std::move(r));
            }
        }
    }
    return month;
}

std::string installedFace(const std::string &configured)
{
    std::vector<std::string> installed;
    for (const QString &family : QFontDatabase::families())
        installed.push_back(family.toStdString());
    return shell::fontFace(configured, installed);
}

BoardSettings benchSettings()
{
    BoardSettings s;
    s.font = installedFace("ＭＳ Ｐゴシック");
    return s;
}

// Placing every schedule of the board: range(0) schedules of the displayed
// day, ten per member.
void BM_PlaceAll(benchmark::State &state)
{
    const int members = int(state.range(0)) / 10;
    DayBoard board;
    board.setSettings(benchSettings());
    board.load(true, memberCodes(members), itemsOf(busyMonth(members, 10)));
    board.setView(BoardMode::List, kDay, 0);
    for (auto _ : state) {
        board.placeAll();
        benchmark::DoNotOptimize(board.overlaps().total());
    }
    state.SetItemsProcessed(state.iterations() * board.list().count());
}
BENCHMARK(BM_PlaceAll)->Arg(3000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Overlap marks of one member's day that is nothing but overlaps: range(0)
// schedules, each overlapping all the others.
void BM_OverlapMarks(benchmark::State &state)
{
    const int count = int(state.range(0));
    DayScheduleList list;
    std::mt19937 random(11);
    for (int i = 0; i < count; ++i) {
        ScheduleRecord r;
        r.memberCode = "member0";
        list.append(r);
        ScheduleItem &item = list.item(i);
        item.visible = true;
        item.row = 0;
        item.startMinute = 9 * 60 + int(random() % 120);
        item.endMinute = 12 * 60 + int(random() % 120);
    }
    OverlapMarks marks;
    for (auto _ : state) {
        marks.compute(list, 1);
        benchmark::DoNotOptimize(marks.total());
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_OverlapMarks)->Arg(1600)->Arg(16000)->Unit(benchmark::kMillisecond);

// The same board with the rest of its month loaded: three days of schedules,
// two of them not shown.
void BM_PlaceMonth(benchmark::State &state)
{
    const int members = int(state.range(0)) / 10;
    DayBoard board;
    board.setSettings(benchSettings());
    board.load(true, memberCodes(members), itemsOf(busyMonth(members, 10, { 3, 16, 22 })));
    board.setView(BoardMode::List, kDay, 0);
    for (auto _ : state)
        board.placeAll();
    state.SetItemsProcessed(state.iterations() * board.list().count());
}
BENCHMARK(BM_PlaceMonth)->Arg(3000)->Unit(benchmark::kMicrosecond);

// A day view of the board, sized to the screen, scroll bars aside.
std::unique_ptr<DayView> screenView(int members, int width, int height)
{
    auto view = std::make_unique<DayView>();
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->resize(width, height);
    view->setOptions(benchSettings());
    view->loadData(true, memberCodes(members), itemsOf(busyMonth(members, 10)));
    view->setView(BoardMode::List, kDay, 0, nullptr);
    view->show();
    QCoreApplication::processEvents();
    return view;
}

void BM_PaintDay(benchmark::State &state)
{
    const int members = int(state.range(0)) / 10;
    auto view = screenView(members, 1920, 1080);
    view->setHorizontalScroll(7 * 50);
    QImage image(1920, 1080, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        QPainter p(&image);
        view->paintContent(p, image.rect());
    }
}
BENCHMARK(BM_PaintDay)->Arg(3000)->Unit(benchmark::kMillisecond);

// What a scroll by one line repaints on a board of 1,000 members: the strip
// that comes into view.
void BM_PaintScrolledLine(benchmark::State &state)
{
    auto view = screenView(int(state.range(0)) / 10, 1920, 1080);
    view->setVerticalScroll(15000);
    QImage image(1920, 1080, QImage::Format_ARGB32_Premultiplied);
    const QRect strip(0, 1080 - 20, 1920, 20);
    for (auto _ : state) {
        QPainter p(&image);
        view->paintContent(p, strip);
    }
}
BENCHMARK(BM_PaintScrolledLine)->Arg(10000)->Unit(benchmark::kMicrosecond);

// --png: screenshots

void settle(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

struct Shot {
    BoardWidget *board;
    MemberIndexColumn *column;
};

std::unique_ptr<BoardWidget> makeBoard(const BoardSettings &s, Shot &shot, const DateTime &now)
{
    auto board = std::make_unique<BoardWidget>();
    board->resize(1280, 720);
    auto *column = new MemberIndexColumn;
    column->setSettings(s);
    board->setMemberColumn(column);
    DayView *view = board->dayView();
    QObject::connect(view, &DayView::verticalScrollChanged, column, &MemberIndexColumn::setVerticalOffset);
    view->setClock([now] { return now; });
    board->setOptions(s);
    shot = { board.get(), column };
    return board;
}

void show(Shot &shot, CGroup *group, const MonthSchedules &month, BoardMode mode, const DateTime &date,
    int member, const HolidayCalendar *holidays, bool toMonthEnd = false)
{
    shot.column->setGroup(group);
    shot.column->setMode(
        mode == BoardMode::Personal ? MemberIndexColumn::Mode::Days : MemberIndexColumn::Mode::Members);
    shot.board->setData(group, month, mode, date, member, holidays, toMonthEnd);
    DayView *view = shot.board->dayView();
    if (mode == BoardMode::Personal)
        shot.column->setDays(view->days(), view->selectedRow());
    shot.column->setVerticalOffset(view->verticalScroll());
}

bool save(Shot &shot, const std::string &path)
{
    shot.board->show();
    // The cross shows after its first tick.
    settle(650);
    const bool saved = shot.board->grab().toImage().save(QString::fromStdString(path));
    std::printf("%s %s\n", saved ? "wrote" : "could not write", path.c_str());
    return saved;
}

MonthSchedules loadMonth(const CGroup &group, int year, int month)
{
    ScheduleFile file(&group);
    file.setPath(ScheduleFile::monthPath(group.path(), year, month));
    if (!file.load())
        return {};
    file.resolveAll();
    return file.current();
}

// A group of its own with a reference to a member of the demo group, and a
// generated group of 1,000 members, in a folder of their own.
bool makeReferenceGroup(const std::string &folder, const std::string &demoGroup)
{
    CGroup group;
    const std::string path = folder + "/Reference.group";
    if (!group.create(path, "参照のあるグループ", 0))
        return false;
    group.addMember("小林 誠", "kobayashi", "", false);
    group.addReference(demoGroup, "sato");
    group.addMember("渡辺 恵", "watanabe", "", false);
    group.save();
    ScheduleFile file(&group);
    file.setMonth(2026, 12, path);
    ScheduleRecord r;
    r.memberCode = "kobayashi";
    r.content = "設計レビュー";
    r.colour = 0x99CCFF;
    r.start = DateTime::fromFields(2026, 12, 16, 9, 0);
    r.end = DateTime::fromFields(2026, 12, 16, 12, 0);
    file.add(r);
    r.memberCode = "watanabe";
    r.content = "顧客先で打合せ（直行）";
    r.start = DateTime::fromFields(2026, 12, 16, 10, 0);
    r.end = DateTime::fromFields(2026, 12, 16, 11, 0);
    file.add(r);
    return true;
}

bool makeLargeGroup(const std::string &path, int members)
{
    CGroup group;
    if (!group.create(path, "大きなグループ", 0))
        return false;
    for (int i = 0; i < members; ++i) {
        if (group.addMember("社員 " + std::to_string(i + 1), "member" + std::to_string(i), "", false) < 0)
            return false;
    }
    return true;
}

int writeScreenshots(const std::string &out, const std::string &demoFolder)
{
    std::filesystem::create_directories(out);
    HolidayCalendar holidays;
    holidays.loadHolidays(demoFolder + "/../src/res/Holiday.txt");
    CGroup demo;
    const std::string demoGroup = std::filesystem::absolute(demoFolder + "/Demo.group").string();
    if (!demo.ReadFile(demoGroup)) {
        std::fprintf(stderr, "cannot read %s\n", demoGroup.c_str());
        return 1;
    }
    const MonthSchedules december = loadMonth(demo, 2026, 12);
    const MonthSchedules january = loadMonth(demo, 2027, 1);
    const DateTime now = DateTime::fromFields(2026, 12, 16, 14, 20);
    int failures = 0;

    BoardSettings s = benchSettings();
    {
        // The third Wednesday: the tentative board meeting, Sato's overlap,
        // the 12-hour ruler.
        Shot shot;
        BoardSettings twelve = s;
        twelve.twelve = true;
        auto board = makeBoard(twelve, shot, now);
        show(shot, &demo, december, BoardMode::List, DateTime::fromFields(2026, 12, 16), 1, &holidays);
        // Sato's project meeting at 13:30 selected: drawn sunken.
        shot.board->dayView()->board().selectByClick(14 * 50, 30 * 1 + 15);
        failures += !save(shot, out + "/list-wednesday-twelve.png");
    }
    {
        // The second Tuesday: the health check with its content withheld; no stripes.
        Shot shot;
        BoardSettings plain = s;
        plain.stripe = false;
        auto board = makeBoard(plain, shot, now);
        show(shot, &demo, december, BoardMode::List, DateTime::fromFields(2026, 12, 8), 5, &holidays);
        failures += !save(shot, out + "/list-tuesday-withheld.png");
    }
    {
        // Texts that run on past their bars, and a close time of 18:00.
        Shot shot;
        BoardSettings noClip = s;
        noClip.noClip = true;
        noClip.closeHour = 18;
        noClip.viewport = 7 * 50;
        auto board = makeBoard(noClip, shot, now);
        show(shot, &demo, december, BoardMode::List, DateTime::fromFields(2026, 12, 16), 1, &holidays);
        // The tentative board meeting selected: a heavy outline.
        shot.board->dayView()->board().selectByClick(11 * 50, 15);
        failures += !save(shot, out + "/list-noclip-close18.png");
    }
    {
        // Yamada's December: holidays and weekends coloured, the cross on today's row.
        Shot shot;
        auto board = makeBoard(s, shot, now);
        show(shot, &demo, december, BoardMode::Personal, DateTime::fromFields(2026, 12, 16), 0, &holidays);
        failures += !save(shot, out + "/personal-yamada-december.png");
    }
    {
        // Back from January to December with Pms: the month's end in sight.
        Shot shot;
        auto board = makeBoard(s, shot, now);
        show(shot, &demo, january, BoardMode::Personal, DateTime::fromFields(2027, 1, 12), 5, &holidays);
        show(shot, &demo, december, BoardMode::Personal, DateTime::fromFields(2026, 12, 12), 5, &holidays,
            true);
        failures += !save(shot, out + "/personal-ito-back-to-december.png");
    }
    {
        // No group open: the hint.
        Shot shot;
        auto board = makeBoard(s, shot, now);
        show(shot, nullptr, {}, BoardMode::List, DateTime::fromFields(2026, 12, 16), -1, &holidays);
        failures += !save(shot, out + "/no-group.png");
    }

    const std::string folder = out + "/groups";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    if (makeReferenceGroup(folder, demoGroup)) {
        CGroup group;
        group.ReadFile(folder + "/Reference.group");
        Shot shot;
        auto board = makeBoard(s, shot, now);
        show(shot, &group, loadMonth(group, 2026, 12), BoardMode::List, DateTime::fromFields(2026, 12, 16), 0,
            &holidays);
        failures += !save(shot, out + "/list-reference.png");
        Shot personal;
        auto board2 = makeBoard(s, personal, now);
        show(personal, &group, loadMonth(group, 2026, 12), BoardMode::Personal,
            DateTime::fromFields(2026, 12, 16), 1, &holidays);
        failures += !save(personal, out + "/personal-reference.png");
    } else {
        ++failures;
    }
    if (makeLargeGroup(folder + "/Large.group", 1000)) {
        CGroup group;
        group.ReadFile(folder + "/Large.group");
        Shot shot;
        auto board = makeBoard(s, shot, now);
        show(shot, &group, MonthSchedules::of(busyMonth(1000, 10)), BoardMode::List,
            DateTime::fromFields(2026, 12, 16), 0, &holidays);
        shot.board->dayView()->setVerticalScroll(20000);
        failures += !save(shot, out + "/list-1000-members.png");
    } else {
        ++failures;
    }
    return failures == 0 ? 0 : 1;
}

} // namespace

int main(int argc, char **argv)
{
    // Painting needs a window system; the benchmarks need no screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Group files made for the pictures ask nothing.
    StderrPrompter prompter;
    PrompterGuard guard(prompter);
    if (argc >= 3 && std::strcmp(argv[1], "--png") == 0)
        return writeScreenshots(argv[2], argc >= 4 ? argv[3] : "demo");
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
