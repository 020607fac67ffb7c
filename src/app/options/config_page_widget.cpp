/*
 * Builds the general options page: the user name, the default colour with a random option, a
 * column of check boxes, the refresh interval, the weekend colours and the 12 or 24 hour ruler.
 * The colour is kept in m_colour and only shown through the swatch's palette. The change button
 * toggles a colour popup through m_popup, and a picked colour comes back through setColour. load
 * copies Settings into the controls, validate checks the name's characters and the interval's
 * range, and store writes everything back, turning check boxes into 1 or 0.
 */
#include "app/options/config_page_widget.h"
#include "storage/typed_text.h"

#include "app/options/options_rules.h"
#include "app/settings.h"
#include "board/popups/colour_popup_widget.h"
#include "board/qt/colour_ref_qt.h"
#include "board/qt/qt_strings.h"
#include "res/dialog_texts.h"
#include "res/options_texts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

CConfigPage::CConfigPage(QWidget *parent)
    : OptionsPage(parent)
{
    auto *layout = new QVBoxLayout(this);
    auto *top = new QGridLayout;
    top->addWidget(new QLabel(qs(res::dialog::options106User), this), 0, 0);
    m_user = new QLineEdit(this);
    top->addWidget(m_user, 0, 1, 1, 3);
    top->addWidget(new QLabel(qs(res::dialog::options106Colour), this), 1, 0);
    m_swatch = new QLabel(this);
    m_swatch->setFixedSize(48, 20);
    m_swatch->setFrameStyle(QFrame::Box | QFrame::Plain);
    m_swatch->setAutoFillBackground(true);
    top->addWidget(m_swatch, 1, 1);
    m_change = new QPushButton(qs(res::dialog::options106ChangeColour), this);
    m_change->setAutoDefault(false);
    top->addWidget(m_change, 1, 2);
    m_random = new QCheckBox(qs(res::dialog::options106Random), this);
    top->addWidget(m_random, 1, 3);
    layout->addLayout(top);

    // check appends to the page's main layout, so the order of check and addLayout calls is the
    // order on screen.
    m_byFive = check(res::dialog::options106ByFive);
    m_byFiveEx = check(res::dialog::options106ByFiveEx);
    m_pms = check(res::dialog::options106Pms);
    auto *refresh = new QHBoxLayout;
    m_autoRefresh = new QCheckBox(qs(res::dialog::options106AutoRefresh), this);
    // The box takes almost any typed number; the interval's limits are checked only in validate.
    m_interval = numberBox();
    refresh->addWidget(m_autoRefresh);
    refresh->addWidget(m_interval);
    refresh->addWidget(new QLabel(qs(res::dialog::options106Interval), this));
    refresh->addStretch();
    layout->addLayout(refresh);
    auto *weekend = new QHBoxLayout;
    m_saturday = new QCheckBox(qs(res::dialog::options106SaturdayBlue), this);
    m_sunday = new QCheckBox(qs(res::dialog::options106SundayRed), this);
    weekend->addWidget(m_saturday);
    weekend->addWidget(m_sunday);
    weekend->addStretch();
    layout->addLayout(weekend);
    m_cross = check(res::dialog::options106Cross);
    m_confirm = check(res::dialog::options106Confirm);
    auto *ruler = new QHBoxLayout;
    ruler->addWidget(new QLabel(qs(res::dialog::options106Ruler), this));
    m_twelve = new QComboBox(this);
    m_twelve->addItem(qs(res::dialog::options106Ruler24));
    m_twelve->addItem(qs(res::dialog::options106Ruler12));
    ruler->addWidget(m_twelve);
    ruler->addStretch();
    layout->addLayout(ruler);
    layout->addStretch();

    // Random greys the swatch and the button, and closes an open popup so that no colour can be
    // picked while it is on.
    connect(m_random, &QCheckBox::toggled, this, [this](bool on) {
        m_swatch->setEnabled(!on);
        m_change->setEnabled(!on);
        if (on)
            m_popup.close();
    });
    connect(m_change, &QPushButton::clicked, this, [this] {
        // The factory given to toggle builds a popup seeded with the current colour, places it
        // under the button and returns it; a picked colour arrives through setColour.
        m_popup.toggle(m_change, [this]() -> QWidget * {
            auto *popup = new ColourPopupWidget(
                m_colour, [this](uint32_t colour) { setColour(colour); }, this);
            showPopupUnder(popup, m_change);
            return popup;
        });
    });
}

// layout() must already exist: the constructor sets its QVBoxLayout before any call here, or
// layout() would be null.
QCheckBox *CConfigPage::check(std::string_view text)
{
    auto *box = new QCheckBox(qs(text), this);
    layout()->addWidget(box);
    return box;
}

// The colour goes into the Window role, which autoFillBackground paints as the swatch's fill.
void CConfigPage::setColour(uint32_t colour)
{
    m_colour = colour;
    QPalette palette = m_swatch->palette();
    palette.setColor(QPalette::Window, qColour(colour));
    m_swatch->setPalette(palette);
}

void CConfigPage::load(const Settings &s)
{
    m_user->setText(qs(s.user));
    // The swatch follows the stored colour even while random is on, so unticking random shows the
    // last colour.
    setColour(s.defColor);
    m_random->setChecked(s.random != 0);
    // setChecked emits toggled only when the state changes, so the enabled states are set directly
    // here rather than left to the handler.
    m_swatch->setEnabled(s.random == 0);
    m_change->setEnabled(s.random == 0);
    m_byFive->setChecked(s.byFive != 0);
    m_byFiveEx->setChecked(s.byFiveEx != 0);
    m_pms->setChecked(s.pms != 0);
    m_autoRefresh->setChecked(s.autoRefresh != 0);
    m_interval->setValue(s.interval);
    m_saturday->setChecked(s.saturdayBlue);
    m_sunday->setChecked(s.sundayRed);
    m_cross->setChecked(s.cross != 0);
    m_confirm->setChecked(s.confirm != 0);
    // A stored 1 selects the 12 hour entry; any other value selects 24 hours.
    m_twelve->setCurrentIndex(s.twelve == 1 ? 1 : 0);
}

bool CConfigPage::validate()
{
    // The user's name is the registrant of every schedule written: a
    // character no stored text can hold is refused here, naming it.
    StoredText name;
    // take reports the failing character itself, so only the focus is set here; the converted name
    // is not kept, and store saves the raw text.
    if (!typedtext::take(m_user->text().toStdString(), name)) {
        m_user->setFocus();
        return false;
    }
    // The interval is checked whether or not auto refresh is ticked.
    return rangeAccepted(m_interval, optionsrules::kMinInterval, optionsrules::kMaxInterval);
}

void CConfigPage::store(Settings &s) const
{
    s.user = m_user->text().toStdString();
    // The colour is stored even with random ticked, so it survives until random is turned off.
    s.defColor = m_colour;
    s.random = m_random->isChecked() ? 1 : 0;
    s.byFive = m_byFive->isChecked() ? 1 : 0;
    s.byFiveEx = m_byFiveEx->isChecked() ? 1 : 0;
    s.pms = m_pms->isChecked() ? 1 : 0;
    s.autoRefresh = m_autoRefresh->isChecked() ? 1 : 0;
    s.interval = m_interval->value();
    s.saturdayBlue = m_saturday->isChecked();
    s.sundayRed = m_sunday->isChecked();
    s.cross = m_cross->isChecked() ? 1 : 0;
    s.confirm = m_confirm->isChecked() ? 1 : 0;
    s.twelve = m_twelve->currentIndex() == 1 ? 1 : 0;
}
