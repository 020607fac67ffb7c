// One side of a cut-and-paste between two running copies, for the test that
// hands a schedule from one process to another through a real X server.
//   clipboard_peer copy READY DONE   offers a schedule, creates READY, and
//                                    serves the clipboard until DONE exists
//   clipboard_peer paste OUT         writes what it pasted to OUT
// Exit code 0 on success.
#include "board/edit/schedule_clipboard_qt.h"

#include <QClipboard>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QTimer>

#include <fstream>

namespace {

ScheduleRecord sample()
{
    ScheduleRecord r;
    r.content = "定例会議";
    r.remarks = "資料持参";
    r.registrant = "佐藤";
    r.colour = 0x00203040;
    r.start = DateTime::fromFields(2026, 12, 16, 9, 0);
    r.end = DateTime::fromFields(2026, 12, 16, 10, 30);
    return r;
}

int copy(QGuiApplication &app, const char *ready, const char *done)
{
    const std::optional<ClipOffer> offer = clipOffer(sample(), false, nullptr);
    if (!offer || !scheduleclipboard::put(*offer))
        return 1;
    std::ofstream(ready) << "ready\n";
    QElapsedTimer waited;
    waited.start();
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (QFile::exists(QString::fromLocal8Bit(done)) || waited.elapsed() > 30000)
            app.quit();
    });
    poll.start(50);
    return app.exec();
}

int paste(const char *out)
{
    const std::optional<std::string> payload = scheduleclipboard::payload();
    if (!payload)
        return 2;
    const std::optional<ScheduleClip> clip = ScheduleClip::decode(*payload);
    if (!clip)
        return 3;
    std::ofstream file(out);
    file << clip->content.utf8() << '\n'
         << clip->remarks.utf8() << '\n'
         << QGuiApplication::clipboard()->text().toStdString() << '\n';
    return file ? 0 : 4;
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "copy" && argc == 4)
        return copy(app, argv[2], argv[3]);
    if (mode == "paste" && argc == 3)
        return paste(argv[2]);
    return 64;
}
