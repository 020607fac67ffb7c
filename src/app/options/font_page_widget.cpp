/*
 * Builds the display options page: two font faces, automatic or fixed font sizes, the row height,
 * the drag indicator, the shown time range and the memory DC switch. Numbers are typed into
 * unrestricted spin boxes and checked in validate against the optionsrules limits. The close time
 * is translated both ways. A stored 24:00 is shown as 23:59, and store turns 23:59 back into 24:00
 * only when load saw 24:00, so an unedited end of day survives OK.
 */
#include "app/options/font_page_widget.h"

#include "app/options/options_rules.h"
#include "app/settings.h"
#include "board/qt/qt_strings.h"
#include "platform/prompter.h"
#include "res/dialog_texts.h"
#include "res/options_texts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpinBox>
#include <QVBoxLayout>

using namespace optionsrules;

CFontPage::CFontPage(const QStringList &families, QWidget *parent)
    : OptionsPage(parent)
{
    auto *layout = new QVBoxLayout(this);
    // box is taken by reference, so m_font and m_calFont receive the created combo.
    const auto faceGroup = [this, layout, &families](std::string_view title, QComboBox *&box) {
        auto *group = new QGroupBox(qs(title), this);
        auto *row = new QHBoxLayout(group);
        row->addWidget(new QLabel(qs(res::dialog::options124FontFace), group));
        box = faceBox(families);
        row->addWidget(box, 1);
        layout->addWidget(group);
    };
    faceGroup(res::dialog::options124ScreenFont, m_font);
    faceGroup(res::dialog::options124CalendarFont, m_calFont);

    m_autoSize = new QCheckBox(qs(res::dialog::options124AutoFontSize), this);
    layout->addWidget(m_autoSize);
    auto *sizes = new QGridLayout;
    m_scheSize = numberBox();
    m_indexSize = numberBox();
    m_rowHeight = numberBox(80);
    sizes->addWidget(new QLabel(qs(res::dialog::options124ScheduleSize), this), 0, 0);
    sizes->addWidget(m_scheSize, 0, 1);
    sizes->addWidget(new QLabel(qs(res::dialog::options124IndexSize), this), 1, 0);
    sizes->addWidget(m_indexSize, 1, 1);
    sizes->addWidget(new QLabel(qs(res::dialog::options124RowHeight), this), 2, 0);
    sizes->addWidget(m_rowHeight, 2, 1);
    sizes->addWidget(new QLabel(qs(res::dialog::options124Pixels), this), 2, 2);
    sizes->setColumnStretch(3, 1);
    layout->addLayout(sizes);
    m_dragInd = new QCheckBox(qs(res::dialog::options124DragInd), this);
    layout->addWidget(m_dragInd);

    auto *range = new QHBoxLayout;
    range->addWidget(new QLabel(qs(res::dialog::options124TimeRange), this));
    // The boxes run open hour, open minute, close hour, close minute; a colon follows 0 and 2 and
    // a tilde follows 1, giving "h : m ～ h : m".
    for (int i = 0; i < 4; ++i) {
        m_time[i] = numberBox(56);
        range->addWidget(m_time[i]);
        if (i % 2 == 0)
            range->addWidget(new QLabel(QStringLiteral(":"), this));
        else if (i == 1)
            range->addWidget(new QLabel(QStringLiteral("～"), this));
    }
    range->addStretch();
    layout->addLayout(range);
    m_noMemDC = new QCheckBox(qs(res::dialog::options124NoMemDC), this);
    layout->addWidget(m_noMemDC);
    layout->addStretch();

    // Automatic sizes grey both size boxes, since their values are then not used.
    connect(m_autoSize, &QCheckBox::toggled, this, [this](bool on) {
        m_scheSize->setEnabled(!on);
        m_indexSize->setEnabled(!on);
    });
}

QComboBox *CFontPage::faceBox(const QStringList &families)
{
    auto *box = new QComboBox(this);
    box->addItems(families);
    box->setMaxVisibleItems(16);
    return box;
}

// A configured face this machine lacks is still offered, so that OK does
// not change it unasked.
void CFontPage::selectFace(QComboBox *box, const QString &face)
{
    int index = box->findText(face);
    if (index < 0) {
        // A face missing from families is inserted at the top and selected; for example an
        // uninstalled configured face shows first and is written back unchanged by store.
        box->insertItem(0, face);
        index = 0;
    }
    box->setCurrentIndex(index);
}

void CFontPage::load(const Settings &s)
{
    selectFace(m_font, qs(s.font));
    selectFace(m_calFont, qs(s.calFont));
    m_autoSize->setChecked(s.autoFontSize != 0);
    // setChecked emits toggled only on a change, so the enabled states are set directly here.
    m_scheSize->setEnabled(s.autoFontSize == 0);
    m_indexSize->setEnabled(s.autoFontSize == 0);
    m_scheSize->setValue(s.scheSize);
    m_indexSize->setValue(s.indexSize);
    m_rowHeight->setValue(s.rowHeight);
    m_dragInd->setChecked(s.dragInd != 0);
    // Copies let shownCloseTime change the shown values without touching s, while the raw loaded
    // close time is kept for store.
    int closeHour = s.closeHour, closeMinute = s.closeMinute;
    m_loadedCloseHour = closeHour;
    m_loadedCloseMinute = closeMinute;
    shownCloseTime(closeHour, closeMinute);
    const int values[4] = { s.openHour, s.openMinute, closeHour, closeMinute };
    for (int i = 0; i < 4; ++i)
        m_time[i]->setValue(values[i]);
    m_noMemDC->setChecked(s.noMemDC != 0);
}

bool CFontPage::validate()
{
    // The sizes are checked only when automatic sizing is off; with it on, any value passes.
    if (!m_autoSize->isChecked()
        && (!rangeAccepted(m_scheSize, kMinFontSize, kMaxFontSize)
            || !rangeAccepted(m_indexSize, kMinFontSize, kMaxFontSize)))
        return false;
    if (!rangeAccepted(m_rowHeight, kMinRowHeight, kMaxRowHeight))
        return false;
    // Each of the four values is checked against its own clock range: hours 0 to 23 and minutes 0
    // to 59.
    if (!timeRangeValid(m_time[0]->value(), m_time[1]->value(), m_time[2]->value(), m_time[3]->value())) {
        Prompter::current().show(res::text::timeRangeInvalid, PromptIcon::Exclamation, PromptButtons::Ok);
        m_time[0]->setFocus();
        return false;
    }
    return true;
}

void CFontPage::store(Settings &s) const
{
    s.font = m_font->currentText().toStdString();
    s.calFont = m_calFont->currentText().toStdString();
    s.autoFontSize = m_autoSize->isChecked() ? 1 : 0;
    // Sizes left unchecked while the sizes follow the row height keep
    // their last good value.
    if (inRange(m_scheSize->value(), kMinFontSize, kMaxFontSize))
        s.scheSize = m_scheSize->value();
    if (inRange(m_indexSize->value(), kMinFontSize, kMaxFontSize))
        s.indexSize = m_indexSize->value();
    // The row height is always checked in validate, so it is stored without a range test.
    s.rowHeight = m_rowHeight->value();
    s.dragInd = m_dragInd->isChecked() ? 1 : 0;
    s.openHour = m_time[0]->value();
    s.openMinute = m_time[1]->value();
    s.closeHour = m_time[2]->value();
    s.closeMinute = m_time[3]->value();
    // For example, a loaded 24:00 shown as 23:59 and left alone is stored as 24:00. A loaded 23:59
    // stays 23:59, and 24:00 changed to 22:00 stays 22:00.
    storedCloseTime(s.closeHour, s.closeMinute, m_loadedCloseHour, m_loadedCloseMinute);
    s.noMemDC = m_noMemDC->isChecked() ? 1 : 0;
}
