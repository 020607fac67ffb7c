/*
 * Puts a schedule offer on the system clipboard through Qt's QMimeData: the encoded payload under
 * the schedule's MIME type, with the plain text beside it. It also reads the payload back for
 * paste; payload runs the offersSchedule check first.
 */
#include "board/edit/schedule_clipboard_qt.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace scheduleclipboard {

namespace {

QString mimeType()
{
    // kMimeType is a string_view and need not end in a null, so its size is passed explicitly.
    return QString::fromLatin1(ScheduleClip::kMimeType.data(), static_cast<qsizetype>(ScheduleClip::kMimeType.size()));
}

} // namespace

QMimeData *mimeData(const ClipOffer &offer)
{
    auto *data = new QMimeData;
    data->setData(mimeType(), QByteArray(offer.payload.data(), static_cast<qsizetype>(offer.payload.size())));
    data->setText(QString::fromStdString(offer.text));
    return data;
}

bool put(const ClipOffer &offer)
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    if (!clipboard)
        return false;
    // setMimeData gives the clipboard ownership of the new QMimeData.
    clipboard->setMimeData(mimeData(offer));
    // The clipboard owns what it took; whether it kept it shows in what it
    // offers now.
    const QMimeData *held = clipboard->mimeData();
    // Success is judged by reading back what the clipboard holds now, since setMimeData itself
    // reports nothing.
    return held && held->hasFormat(mimeType());
}

bool offersSchedule()
{
    const QClipboard *clipboard = QGuiApplication::clipboard();
    const QMimeData *data = clipboard ? clipboard->mimeData() : nullptr;
    return data && data->hasFormat(mimeType());
}

std::optional<std::string> payload()
{
    if (!offersSchedule())
        return std::nullopt;
    // The clipboard is fetched again here; offersSchedule has just found it holding the format.
    const QByteArray bytes = QGuiApplication::clipboard()->mimeData()->data(mimeType());
    return std::string(bytes.constData(), static_cast<size_t>(bytes.size()));
}

} // namespace scheduleclipboard
