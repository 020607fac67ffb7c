/*
 * Drives the real Qt popups with QTest events and checks what their callbacks receive. Each popup
 * is created with new and given a result callback, then shown and clicked or keyed. Several close
 * themselves after a choice and are deleted later. For those, the tests flush deferred deletes and
 * expect a QPointer to the popup to turn null. The last test covers PopupAnchor, which opens a
 * popup from a button, closes it on a second press and forgets popups that closed themselves.
 */
#include "board/popups/calendar_popup_widget.h"
#include "board/popups/clock_face_widget.h"
#include "board/popups/clock_popup_widget.h"
#include "board/popups/colour_popup_widget.h"
#include "board/popups/popup_anchor_qt.h"
#include "board/popups/type_picker_widget.h"
#include "board/popups/typical_picker_widget.h"
#include "group/holiday_calendar.h"
#include "group/type_palette.h"
#include "group/typical_schedules.h"
#include "platform/text_codec.h"
#include "support/temp_dir.h"

#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <cstdlib>
#include <gtest/gtest.h>

namespace {

void keepPicture(QWidget &widget, const char *name)
{
    // A picture is saved only when VELMORA_SCREENSHOT_DIR is set, so a normal run writes nothing.
    if (const char *dir = std::getenv("VELMORA_SCREENSHOT_DIR"))
        widget.grab().save(QString::fromUtf8(dir) + QLatin1Char('/') + QString::fromUtf8(name));
}

TEST(ColourPopup, AClickReportsTheCellsColourAndCloses)
{
    std::vector<uint32_t> chosen;
    QPointer<ColourPopupWidget> popup
        = new ColourPopupWidget(0x00AA55, [&](uint32_t c) { chosen.push_back(c); });
    popup->show();
    EXPECT_EQ(popup->size(), QSize(162, 162));
    EXPECT_EQ(popup->windowTitle(), QStringLiteral("Velmora Color"));
    keepPicture(*popup, "colour_popup.png");
    // Palette cells are 20 pixels wide with the first row at y = 1, so (70, 11) is column 3 of row
    // 0. Colours keep red in the low byte, which is why blue reads 0xFF0000.
    QTest::mouseClick(popup, Qt::LeftButton, {}, QPoint(3 * 20 + 10, 1 + 10)); // cell 3: blue 0xFF
    EXPECT_EQ(chosen, (std::vector<uint32_t> { 0xFF0000 }));
    // Only after the posted DeferredDelete events run is the self-closed popup gone, and the
    // QPointer null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(popup.isNull());
}

TEST(CalendarPopup, ArrowsStepAMonthAndADayIsReported)
{
    TempDir dir;
    HolidayCalendar calendar(dir.path());
    calendar.loadHolidays();
    std::vector<int> chosen;
    uint32_t kept = 0;
    QPointer<CalendarPopupWidget> popup = new CalendarPopupWidget(
        calendar, 2008, 5, 14,
        [&](int y, int m, int d) {
            chosen = { y, m, d };
        },
        0);
    // The size keeper receives the popup's size packed into one integer; a popup left at its own
    // size hands back the default.
    popup->setSizeKeeper([&](uint32_t size) { kept = size; });
    popup->show();
    EXPECT_EQ(popup->size(), QSize(180, 150));
    keepPicture(*popup, "calendar_popup.png");
    // (170, 10) lies on the next-month arrow, the same point the grid's hit table uses, so the
    // month steps from 5 to 6.
    QTest::mouseClick(popup, Qt::LeftButton, {}, QPoint(170, 10));
    EXPECT_EQ(popup->grid().month(), 6);
    // 1 June 2008 was a Sunday: the first cell.
    QTest::mouseClick(popup, Qt::LeftButton, {}, QPoint(10, 30));
    // Choosing a day reports year, month and day together, and the popup then closes itself.
    EXPECT_EQ(chosen, (std::vector<int> { 2008, 6, 1 }));
    EXPECT_EQ(kept, CalendarPopupWidget::kDefaultPackedSize);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(popup.isNull());
}

TEST(ClockPopup, DraggingTheMinuteHandPastTwelveReportsEachTime)
{
    std::vector<std::pair<int, int>> times;
    auto *popup = new ClockPopupWidget(11, 55, [&](int h, int m) { times.emplace_back(h, m); });
    popup->show();
    EXPECT_EQ(popup->size(), QSize(150, 150));
    ClockFaceWidget *face = popup->faceWidget();
    EXPECT_EQ(face->size(), QSize(150, 150));
    keepPicture(*popup, "clock_popup.png");
    // The press must land on the minute tip so that the minute hand is taken. The move to 33
    // degrees, minute 5, then carries 11:55 over twelve to 12:05.
    const ClockFace::Point tip = face->face().minuteTip();
    QTest::mousePress(face, Qt::LeftButton, {}, QPoint(tip.x, tip.y));
    const ClockFace::Point past = face->face().pointAt(33, 40);
    QTest::mouseMove(face, QPoint(past.x, past.y));
    QTest::mouseRelease(face, Qt::LeftButton, {}, QPoint(past.x, past.y));
    ASSERT_FALSE(times.empty());
    EXPECT_EQ(times.back(), std::make_pair(12, 5));
    // The Down key steps the minute back by one and reports the new time again.
    QTest::keyClick(face, Qt::Key_Down);
    EXPECT_EQ(times.back(), std::make_pair(12, 4));

    // Resizing keeps the window square at its larger side and at least 30 pixels, matching
    // ClockFace::squareSide.
    popup->resize(20, 80);
    EXPECT_EQ(popup->size(), QSize(80, 80));
    popup->resize(10, 10);
    EXPECT_EQ(popup->size(), QSize(30, 30));
    popup->close();
}

TEST(TypePicker, KeysWrapRoundAndAClickInThePalettePicksItsColour)
{
    TypePalette types;
    // Each type line is a name, a tab and R,G,B in CP932 bytes. 255,0,0 becomes 0x0000FF, red in
    // the low byte.
    types.parse(textcodec::utf8ToCp932("会議\t255,0,0\r\n外出\t0,128,255\r\n"));
    std::vector<uint32_t> chosen;
    QPointer<TypePickerWidget> picker
        = new TypePickerWidget(types, QApplication::font(), [&](uint32_t c) { chosen.push_back(c); });
    picker->show();
    // With nothing highlighted, the first Down takes row 0 and the second row 1. A third wraps
    // past the last row back to 0.
    QTest::keyClick(picker, Qt::Key_Down);
    QTest::keyClick(picker, Qt::Key_Down);
    EXPECT_EQ(picker->highlight(), 1);
    QTest::keyClick(picker, Qt::Key_Down);
    EXPECT_EQ(picker->highlight(), 0);
    keepPicture(*picker, "type_picker.png");
    EXPECT_EQ(picker->height(), picker->layout().windowHeight());
    QTest::keyClick(picker, Qt::Key_Return);
    EXPECT_EQ(chosen, (std::vector<uint32_t> { 0x0000FF }));

    QPointer<TypePickerWidget> again
        = new TypePickerWidget(types, QApplication::font(), [&](uint32_t c) { chosen.push_back(c); });
    again->show();
    // The palette lies under the type list: x 159 and y listHeight + 160 land in its last cell,
    // 63, which is white.
    QTest::mouseClick(again, Qt::LeftButton, {}, QPoint(159, again->layout().listHeight() + 160));
    EXPECT_EQ(chosen.back(), 0xFFFFFFu);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(picker.isNull());
    EXPECT_TRUE(again.isNull());
}

TEST(TypicalPicker, ChoosesAnEntryOrOpensTheEditor)
{
    TypicalSchedules typicals;
    typicals.setEntries({ { "出張", 0x0000FF }, { "在宅勤務", 0x00FF00 } });
    std::string text;
    uint32_t colour = 0;
    int editors = 0;
    auto *picker = new TypicalPickerWidget(
        typicals, QApplication::font(),
        [&](uint32_t c, const std::string &t) {
            colour = c;
            text = t;
        },
        [&] { ++editors; });
    picker->show();
    keepPicture(*picker, "typical_picker.png");
    // Two Downs highlight row 1, the second entry. Return reports its colour and text without
    // calling the editor callback.
    QTest::keyClick(picker, Qt::Key_Down);
    QTest::keyClick(picker, Qt::Key_Down);
    QTest::keyClick(picker, Qt::Key_Return);
    EXPECT_EQ(text, "在宅勤務");
    EXPECT_EQ(colour, 0x00FF00u);
    EXPECT_EQ(editors, 0);

    TypicalSchedules none;
    // With no entries the only row is the editor row, and clicking it still calls the editor
    // callback though no choice callback is given.
    auto *empty = new TypicalPickerWidget(none, QApplication::font(), nullptr, [&] { ++editors; });
    empty->show();
    EXPECT_EQ(empty->layout().rowCount(), 1);
    QTest::mouseClick(empty, Qt::LeftButton, {}, QPoint(20, 10));
    EXPECT_EQ(editors, 1);
}

TEST(PopupAnchor, TheButtonOpensThePopupAndPressedAgainClosesIt)
{
    QWidget dialog;
    dialog.resize(300, 200);
    auto *button = new QPushButton(QStringLiteral("色"), &dialog);
    button->setGeometry(10, 10, 60, 24);
    dialog.show();
    PopupAnchor anchor;
    std::vector<uint32_t> chosen;
    const auto open = [&]() -> QWidget * {
        auto *popup = new ColourPopupWidget(0, [&](uint32_t c) { chosen.push_back(c); });
        // showPopupUnder puts the popup's top-left at the button's bottom-left corner in global
        // coordinates.
        showPopupUnder(popup, button);
        return popup;
    };
    // toggle returns true when it opens a popup and false when the press closes the one open for
    // that button.
    EXPECT_TRUE(anchor.toggle(button, open));
    ASSERT_TRUE(anchor.isOpen());
    EXPECT_EQ(anchor.popup()->pos(), button->mapToGlobal(QPoint(0, button->height())));
    EXPECT_FALSE(anchor.toggle(button, open));
    EXPECT_FALSE(anchor.isOpen());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // A popup that closed itself after a choice is forgotten; the next press opens a new one.
    EXPECT_TRUE(anchor.toggle(button, open));
    // A click in a palette cell reports a colour and closes the popup; once it is deleted the
    // anchor reports no popup.
    QTest::mouseClick(anchor.popup(), Qt::LeftButton, {}, QPoint(10, 10));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(chosen.size(), 1u);
    EXPECT_EQ(anchor.popup(), nullptr);
    EXPECT_TRUE(anchor.toggle(button, open));

    // Another button while this popup is open: the other popup opens at once.
    auto *other = new QPushButton(QStringLiteral("時"), &dialog);
    other->setGeometry(100, 10, 60, 24);
    QWidget *first = anchor.popup();
    // A press on a different button does not just close the open popup: it opens a new one for
    // that button at once.
    EXPECT_TRUE(anchor.toggle(other, open));
    EXPECT_TRUE(anchor.isOpen());
    EXPECT_NE(anchor.popup(), first);
}

} // namespace
