/*
 * Builds the options page that holds three editable captions, the choice between two chart
 * programs for F11, and the HTML list's output file. The captions live in m_captions, not in
 * Settings. The combo box picks which of the three the line edit shows, typing writes back into
 * that slot, and captionsSetting joins them for the caller. The other controls go through load,
 * validate and store like every page. An empty htmlOutputFile stands for the default folder, so
 * the default check box and the disabled file name are kept in step with it.
 */
#include "app/options/config2_page_widget.h"

#include "app/options/options_rules.h"
#include "app/settings.h"
#include "board/qt/qt_strings.h"
#include "platform/prompter.h"
#include "res/dialog_texts.h"
#include "res/options_texts.h"
#include "res/strings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

namespace {

constexpr int kCaptionPartNames = 57443;

} // namespace

CConfig2Page::CConfig2Page(std::vector<std::string> captions, QWidget *parent)
    : OptionsPage(parent)
    , m_captions(std::move(captions))
{
    // Padding or trimming to exactly three entries keeps indexes 0 to 2 valid in the handlers
    // below and in captionsSetting, even when the caller passed fewer captions.
    m_captions.resize(3);
    auto *layout = new QVBoxLayout(this);
    auto *captionGroup = new QGroupBox(qs(res::dialog::options174Captions), this);
    auto *captionLayout = new QVBoxLayout(captionGroup);
    m_captionChoice = new QComboBox(captionGroup);
    // The message text is split at line breaks, giving one combo entry per line; the entries'
    // order must match the three slots of m_captions.
    m_captionChoice->addItems(qs(res::message(kCaptionPartNames)).split(QLatin1Char('\n')));
    m_caption = new QLineEdit(captionGroup);
    captionLayout->addWidget(m_captionChoice);
    captionLayout->addWidget(m_caption);
    captionLayout->addWidget(new QLabel(qs(res::dialog::options174CaptionsNote), captionGroup));
    layout->addWidget(captionGroup);

    auto *canvas = new QHBoxLayout;
    canvas->addWidget(new QLabel(qs(res::dialog::options174F11), this));
    m_canvas = new QComboBox(this);
    m_canvas->addItem(qs(res::dialog::options174Gantrel));
    m_canvas->addItem(qs(res::dialog::options174Tasklane));
    canvas->addWidget(m_canvas);
    canvas->addStretch();
    layout->addLayout(canvas);

    auto *htmlGroup = new QGroupBox(qs(res::dialog::options174HtmlFile), this);
    auto *htmlLayout = new QVBoxLayout(htmlGroup);
    m_html = new QLineEdit(htmlGroup);
    htmlLayout->addWidget(m_html);
    auto *htmlRow = new QHBoxLayout;
    m_htmlDefault = new QCheckBox(qs(res::dialog::options174HtmlDefault), htmlGroup);
    m_showDefault = new QPushButton(qs(res::dialog::options174ShowDefault), htmlGroup);
    m_showDefault->setAutoDefault(false);
    htmlRow->addWidget(m_htmlDefault);
    htmlRow->addStretch();
    htmlRow->addWidget(m_showDefault);
    htmlLayout->addLayout(htmlRow);
    layout->addWidget(htmlGroup);
    layout->addStretch();

    m_caption->setText(qs(m_captions[0]));
    // The clamp maps an index of -1 (an emptied combo) to 0 and anything past 2 to 2, so at()
    // never throws here.
    connect(m_captionChoice, &QComboBox::currentIndexChanged, this,
        [this](int index) { m_caption->setText(qs(m_captions.at(size_t(std::clamp(index, 0, 2))))); });
    // textEdited fires only for the user's typing, not for the setText above, so switching
    // captions does not write one caption into another's slot.
    connect(m_caption, &QLineEdit::textEdited, this, [this](const QString &text) {
        m_captions.at(size_t(std::clamp(m_captionChoice->currentIndex(), 0, 2))) = text.toStdString();
    });
    connect(m_htmlDefault, &QCheckBox::toggled, m_html, &QLineEdit::setDisabled);
    connect(m_showDefault, &QPushButton::clicked, this, [] {
        Prompter::current().show(
            optionsrules::defaultHtmlFolder(), PromptIcon::Information, PromptButtons::Ok);
    });
}

void CConfig2Page::load(const Settings &s)
{
    // A stored value of 1 selects the first program and any other value selects the second; store
    // writes back 1 or 0, so a stored 2 becomes 0 after OK.
    m_canvas->setCurrentIndex(s.canvas1st == 1 ? 0 : 1);
    m_html->setText(qs(s.htmlOutputFile));
    // An empty name means the default folder, so the box is ticked and the name is greyed.
    m_htmlDefault->setChecked(s.htmlOutputFile.empty());
    m_html->setDisabled(s.htmlOutputFile.empty());
}

bool CConfig2Page::validate()
{
    // With the default ticked any text passes; otherwise the name must end in .htm or .html.
    if (optionsrules::htmlFileNameValid(m_html->text().toStdString(), m_htmlDefault->isChecked()))
        return true;
    Prompter::current().show(res::text::htmlFileNameInvalid, PromptIcon::Exclamation, PromptButtons::Ok);
    m_html->setFocus();
    return false;
}

void CConfig2Page::store(Settings &s) const
{
    s.canvas1st = m_canvas->currentIndex() == 0 ? 1 : 0;
    // A ticked default stores an empty name and discards whatever was typed in the edit.
    s.htmlOutputFile = m_htmlDefault->isChecked() ? std::string() : m_html->text().toStdString();
}

std::string CConfig2Page::captionsSetting() const
{
    // For example "a", "b" and "c" give "a\tb\tc".
    return m_captions[0] + "\t" + m_captions[1] + "\t" + m_captions[2];
}
