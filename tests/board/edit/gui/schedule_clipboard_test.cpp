/*
 * Puts a schedule on the system clipboard through clipOffer and scheduleclipboard::put. It then
 * checks that the same payload is read back, that it decodes to the content, and that a readable
 * line for other programs is stored beside it. Plain text set by anything else must count as no
 * schedule.
 */
#include "board/edit/schedule_clipboard_qt.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <gtest/gtest.h>

namespace {

TEST(ScheduleClipboardTest, AScheduleTravelsWithItsTextAndForeignTextIsNoSchedule)
{
    ScheduleRecord r;
    r.content = "定例会議";
    r.registrant = "佐藤";
    r.colour = 0x00FFFFFF;
    r.start = DateTime::fromFields(2026, 12, 16, 9, 0);
    r.end = DateTime::fromFields(2026, 12, 16, 10, 0);
    const std::optional<ClipOffer> offer = clipOffer(r, false, nullptr);
    ASSERT_TRUE(offer);
    ASSERT_TRUE(scheduleclipboard::put(*offer));
    EXPECT_TRUE(scheduleclipboard::offersSchedule());
    const std::optional<std::string> payload = scheduleclipboard::payload();
    ASSERT_TRUE(payload);
    EXPECT_EQ(*payload, offer->payload);
    EXPECT_EQ(ScheduleClip::decode(*payload)->content, "定例会議");
    EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), "2026年12月16日(水) 9:00～10:00 定例会議 登録者:佐藤");

    // Replacing the clipboard with plain text drops the schedule format, so both queries must
    // report nothing.
    QGuiApplication::clipboard()->setText(QStringLiteral("plain text"));
    EXPECT_FALSE(scheduleclipboard::offersSchedule());
    EXPECT_FALSE(scheduleclipboard::payload());
}

} // namespace
