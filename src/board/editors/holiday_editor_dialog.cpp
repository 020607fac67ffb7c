/*
 * Edits one holiday file in a modal dialog while HeldFile keeps it held. The constructor builds a
 * read-only target row, a label naming the calendar's file, four day lists, an includes box and
 * two check boxes, then opens the requested file. openTarget reads the bytes, parses them and
 * fills the widgets through HolidayEditorForm, and keeps that parsed form in m_loaded so later
 * edits can be compared in file terms. OK asks first, writes form().toFile() back through the held
 * file and reloads the calendar. done releases the hold on every close path.
 */
#include "board/editors/holiday_editor_dialog.h"

#include "board/qt/qt_strings.h"
#include "group/holiday_calendar.h"
#include "platform/prompter.h"
#include "res/dialog_texts.h"
#include "res/editor_texts.h"
#include "res/format.h"
#include "res/strings.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int kMessageCurrentFile = 57413;
constexpr int kMessageDiscardOnSwitch = 57414;
constexpr int kMessageCannotOpen = 16;

// Wrapping is off so that one visible line stays one entry, and Tab moves focus instead of typing
// a tab into the list.
QPlainTextEdit *dayList(QWidget *parent)
{
    auto *edit = new QPlainTextEdit(parent);
    edit->setTabChangesFocus(true);
    edit->setLineWrapMode(QPlainTextEdit::NoWrap);
    edit->setMinimumWidth(110);
    return edit;
}

} // namespace

HolidayEditorDialog::HolidayEditorDialog(HolidayCalendar &calendar, const std::string &file, QWidget *parent)
    : QDialog(parent)
    , m_calendar(calendar)
{
    using namespace res::dialog;
    setWindowTitle(qs(holidayEditorTitle));

    auto *layout = new QVBoxLayout(this);
    auto *targetRow = new QHBoxLayout;
    targetRow->addWidget(new QLabel(qs(holidayEditorTarget), this));
    m_target = new QLineEdit(this);
    m_target->setReadOnly(true);
    targetRow->addWidget(m_target, 1);
    auto *browse = new QPushButton(qs(browseButton), this);
    browse->setAutoDefault(false);
    browse->setFixedWidth(30);
    targetRow->addWidget(browse);
    layout->addLayout(targetRow);

    // The calendar's current file, or its default file when it has none, is named in the label. It
    // also becomes the target when the caller passes an empty file name.
    const std::string loaded
        = calendar.currentFile().empty() ? calendar.defaultFile() : calendar.currentFile();
    m_current = new QLabel(qs(res::format(res::message(kMessageCurrentFile), loaded.c_str())), this);
    m_current->setWordWrap(true);
    layout->addWidget(m_current);
    buildDayLists(layout);
    buildIncludeRows(layout);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    m_ok = new QPushButton(qs(res::dialog::okButton), this);
    m_ok->setDefault(true);
    auto *cancel = new QPushButton(qs(cancelButton), this);
    cancel->setAutoDefault(false);
    buttons->addWidget(m_ok);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);

    connect(browse, &QPushButton::clicked, this, &HolidayEditorDialog::chooseTarget);
    connect(m_ok, &QPushButton::clicked, this, &HolidayEditorDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &HolidayEditorDialog::reject);

    resize(600, 460);
    // showTarget is called again after openTarget because openTarget only calls it on success.
    // After a failed open the target field still shows the unopened text and OK stays disabled.
    openTarget(file.empty() ? loaded : file);
    showTarget();
}

// The four lists side by side, each under its title.
void HolidayEditorDialog::buildDayLists(QVBoxLayout *layout)
{
    using namespace res::dialog;
    auto *lists = new QGridLayout;
    m_yearly = dayList(this);
    m_dated = dayList(this);
    m_yearlyExclusions = dayList(this);
    m_datedExclusions = dayList(this);
    // The order of this table fixes each list's grid column: 0 yearly, 1 dated, 2 yearly
    // exclusions, 3 dated exclusions. setBuddy lets each title's mnemonic move focus to its box.
    const std::pair<std::string_view, QPlainTextEdit *> columns[] = {
        { holidayEditorYearly, m_yearly },
        { holidayEditorDated, m_dated },
        { holidayEditorYearlyExclusions, m_yearlyExclusions },
        { holidayEditorDatedExclusions, m_datedExclusions },
    };
    int column = 0;
    for (const auto &[title, edit] : columns) {
        auto *label = new QLabel(qs(title), this);
        label->setBuddy(edit);
        lists->addWidget(label, 0, column);
        lists->addWidget(edit, 1, column);
        ++column;
    }
    layout->addLayout(lists, 1);
}

void HolidayEditorDialog::buildIncludeRows(QVBoxLayout *layout)
{
    using namespace res::dialog;
    layout->addWidget(new QLabel(qs(holidayEditorIncludes), this));
    auto *includeRow = new QHBoxLayout;
    m_includes = new QPlainTextEdit(this);
    m_includes->setTabChangesFocus(true);
    m_includes->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_includes->setFixedHeight(60);
    includeRow->addWidget(m_includes, 3);
    auto *note = new QLabel(qs(holidayEditorIncludesNote), this);
    note->setWordWrap(true);
    includeRow->addWidget(note, 2);
    layout->addLayout(includeRow);

    m_weekendsOff = new QCheckBox(qs(holidayEditorWeekendsOff), this);
    m_builtInOff = new QCheckBox(qs(holidayEditorBuiltInOff), this);
    layout->addWidget(m_weekendsOff);
    layout->addWidget(m_builtInOff);
}

// Every widget is read back as UTF-8 text. No parsing happens here; toFile does that.
HolidayEditorForm HolidayEditorDialog::form() const
{
    HolidayEditorForm form;
    form.yearly = m_yearly->toPlainText().toStdString();
    form.dated = m_dated->toPlainText().toStdString();
    form.yearlyExclusions = m_yearlyExclusions->toPlainText().toStdString();
    form.datedExclusions = m_datedExclusions->toPlainText().toStdString();
    form.includes = m_includes->toPlainText().toStdString();
    form.weekendsOff = m_weekendsOff->isChecked();
    form.builtInOff = m_builtInOff->isChecked();
    return form;
}

// All seven widgets are overwritten. m_loaded is left alone, so this call by itself makes the form
// differ from what was loaded.
void HolidayEditorDialog::setForm(const HolidayEditorForm &form)
{
    m_yearly->setPlainText(qs(form.yearly));
    m_dated->setPlainText(qs(form.dated));
    m_yearlyExclusions->setPlainText(qs(form.yearlyExclusions));
    m_datedExclusions->setPlainText(qs(form.datedExclusions));
    m_includes->setPlainText(qs(form.includes));
    m_weekendsOff->setChecked(form.weekendsOff);
    m_builtInOff->setChecked(form.builtInOff);
}

bool HolidayEditorDialog::openTarget(const std::string &path)
{
    // Asking for the file already held succeeds at once, without the discard question.
    if (m_held.isOpen() && path == m_held.path())
        return true;
    // What was typed counts as a change only in the file's terms: reflowed
    // blank lines are not worth a question.
    if (m_held.isOpen() && form().toFile() != m_loaded.toFile()
        && Prompter::current().showMessage(
               kMessageDiscardOnSwitch, PromptIcon::Question, PromptButtons::OkCancel)
            != PromptAnswer::Ok)
        return false;
    // The new file is opened and read in its own HeldFile, and the old hold is closed only after
    // both steps succeed. If either step fails, the previous file, its hold and the typed lists
    // all stay as they were. Only a failed read shows kMessageCannotOpen here.
    HeldFile next;
    if (!next.open(path))
        return false;
    std::string bytes;
    if (!next.readAll(bytes)) {
        Prompter::current().showMessage(kMessageCannotOpen, PromptIcon::Exclamation);
        return false;
    }
    m_held.close();
    m_held = std::move(next);
    // The bytes are parsed and rendered again rather than shown raw. The boxes therefore show
    // padded days, for example yearly 101 as "0101", and m_loaded equals what setForm puts into
    // the widgets.
    m_loaded = HolidayEditorForm::fromFile(HolidayFile::parse(bytes));
    setForm(m_loaded);
    showTarget();
    return true;
}

void HolidayEditorDialog::showTarget()
{
    // With nothing held, OK is disabled, so accept is only reached through a held file.
    m_target->setText(m_held.isOpen() ? qs(m_held.path()) : qs(res::dialog::typeEditorTargetUnopened));
    m_ok->setEnabled(m_held.isOpen());
}

void HolidayEditorDialog::chooseTarget()
{
    const QString start = m_held.isOpen() ? qs(m_held.path()) : QString();
    // A new name is allowed: the editor starts an empty file under it.
    const QString chosen = QFileDialog::getSaveFileName(this, qs(res::dialog::holidayEditorTitle), start,
        qtFileFilter(res::dialog::holidayFileFilter), nullptr, QFileDialog::DontConfirmOverwrite);
    // An empty result means the file dialog was cancelled. Otherwise openTarget may still refuse,
    // either after the discard question or on a failed hold.
    if (!chosen.isEmpty())
        openTarget(chosen.toStdString());
}

void HolidayEditorDialog::accept()
{
    // Without a held file there is nothing to write, and the dialog stays open.
    if (!m_held.isOpen())
        return;
    if (Prompter::current().show(res::text::holidaySaveConfirm, PromptIcon::Question, PromptButtons::OkCancel)
        != PromptAnswer::Ok)
        return;
    // The write goes through toFile, so digit-less lines are dropped and each entry lands in the
    // list its length gives.
    const HolidayFile file = form().toFile();
    // The held file is rewritten in place; a failure has been shown and the
    // dialog stays open with the user's lists.
    if (!m_held.replace(file.formatted()))
        return;
    // The calendar reloads its own current file, whichever file was edited. Reaching
    // QDialog::accept is what makes runHolidayEditor return true.
    m_calendar.loadHolidays(m_calendar.currentFile());
    QDialog::accept();
}

void HolidayEditorDialog::done(int result)
{
    // done is the common exit for accept, reject and closing the window, so the hold is released
    // on each of them.
    m_held.close();
    QDialog::done(result);
}

bool runHolidayEditor(QWidget *parent, HolidayCalendar &calendar, const std::string &file)
{
    HolidayEditorDialog dialog(calendar, file, parent);
    // exec is modal. Cancel, a refused confirmation or a failed write never yield Accepted.
    return dialog.exec() == QDialog::Accepted;
}
