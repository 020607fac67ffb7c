/*
 * The registration dialog for a new or changed schedule. Its widgets show and edit a ScheduleForm,
 * which holds the record being built, while m_original keeps the record as it was. The constructor
 * prepares the form first, then builds the grid rows top to bottom and shows the form's values.
 * Each setter changes the form and then calls showValues to redraw the labels. accept takes the
 * typed texts into the form and lets the form finish and check itself. It then either runs a bulk
 * registration or writes one record through ScheduleRegistration, keeping the written record and
 * its index. While a bulk run is under way, accept and reject do nothing.
 */
#include "board/edit/schedule_dialog.h"

#include "storage/typed_text.h"

#include "board/edit/bulk_member_dialog.h"
#include "board/edit/bulk_period_dialog.h"
#include "board/popups/calendar_popup_widget.h"
#include "board/popups/clock_popup_widget.h"
#include "board/popups/colour_popup_widget.h"
#include "board/popups/type_picker_widget.h"
#include "board/popups/typical_picker_widget.h"
#include "board/qt/colour_ref_qt.h"
#include "board/qt/qt_strings.h"
#include "group/c_group.h"
#include "group/group_member.h"
#include "group/holiday_calendar.h"
#include "group/member_restrictions.h"
#include "platform/prompter.h"
#include "res/bulk_texts.h"
#include "res/dialog_texts.h"
#include "res/edit_texts.h"
#include "res/form_texts.h"
#include "res/group_texts.h"
#include "res/strings.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <utility>

namespace {

// A member code as the member list's item data: its bytes, so that codes no
// text form tells apart stay apart.
QVariant codeData(const StoredText &code)
{
    return QVariant(QByteArray::fromStdString(code.cp932()));
}

constexpr int kTitleNew = 12;
constexpr int kTitleChange = 13;

} // namespace

ScheduleDialog::ScheduleDialog(ScheduleForm::Mode mode, const ScheduleRecord &original, Context context,
    Settings settings, QWidget *parent)
    : QDialog(parent)
    , m_form(mode, original)
    , m_original(original)
    , m_context(std::move(context))
    , m_settings(std::move(settings))
{
    const bool isNew = mode == ScheduleForm::Mode::New;
    // The title is a message from the table by number, chosen by mode.
    setWindowTitle(qs(res::message(isNew ? kTitleNew : kTitleChange)));
    // initForm runs before any widget exists, because the build functions read the form's
    // registrant and tentative flag, and showValues reads its colour.
    initForm(isNew);

    auto *layout = new QVBoxLayout(this);
    auto *grid = new QGridLayout;
    layout->addLayout(grid);
    // row counts grid rows; each build function places its widgets on it and advances it.
    int row = 0;
    buildTextRows(grid, row);
    buildDateRow(grid, row, isNew);
    buildTimeRow(grid, row);
    buildColourRow(grid, row, isNew);
    // The bottom row is built before the remarks, so m_remarksToggle exists when buildRemarks sets
    // and connects it. As a result, the remarks section sits below the buttons.
    buildBottomRow(layout);
    buildRemarks(layout);

    // The date label, time buttons, preset and swatch stay empty until showValues fills them from
    // the form.
    showValues();
    m_content->setFocus();
}

void ScheduleDialog::initForm(bool isNew)
{
    // A group that turns protection off drops the delete key of a changed
    // schedule.
    if (!isNew && m_context.group && m_context.group->protectionDisabled())
        m_form.setProtection({});
    // Whoever writes the schedule is its registrant, in both modes.
    m_form.setRegistrant(StoredText::fromUtf8(m_settings.user));
    if (isNew) {
        // An unset callback or an empty key leaves the form's key as it was.
        if (m_context.newProtection) {
            const StoredText key = m_context.newProtection();
            if (!key.empty())
                m_form.setProtection(key);
        }
        // With type colours the user picks a type before OK; until then the
        // schedule wears the button face.
        if (m_context.types)
            m_form.setColour(colourRef(palette().color(QPalette::Button)));
        else
            m_form.setColour(ScheduleForm::initialColour(m_settings.random,
                m_context.random ? m_context.random() : std::rand() % 32768, m_settings.defColour));
    }
}

void ScheduleDialog::buildTextRows(QGridLayout *grid, int &row)
{
    const ScheduleRecord &original = m_original;
    // The content editor starts from the original's text, against which takeTexts later compares.
    m_content = new QPlainTextEdit(qs(original.content.utf8()), this);
    m_content->setTabChangesFocus(true);
    m_content->setFixedHeight(m_content->fontMetrics().lineSpacing() * 4);
    auto *contentLabel = new QLabel(qs(res::dialog::scheduleContent), this);
    contentLabel->setBuddy(m_content);
    m_typical = new QPushButton(qs(res::dialog::scheduleTypical), this);
    m_typical->setEnabled(m_context.typicals != nullptr);
    connect(m_typical, &QPushButton::clicked, this, &ScheduleDialog::chooseTypical);
    grid->addWidget(contentLabel, row, 0, Qt::AlignTop);
    grid->addWidget(m_content, row, 1, 1, 3);
    grid->addWidget(m_typical, row++, 4, Qt::AlignTop);

    // The registrant field shows the form's registrant, already set to the current user by
    // initForm, not the original's.
    m_registrant = new QLineEdit(qs(m_form.record().registrant.utf8()), this);
    auto *registrantLabel = new QLabel(qs(res::dialog::scheduleRegistrant), this);
    registrantLabel->setBuddy(m_registrant);
    grid->addWidget(registrantLabel, row, 0);
    grid->addWidget(m_registrant, row++, 1, 1, 3);

    m_member = new QComboBox(this);
    if (m_context.group) {
        for (const GroupMember &member : m_context.group->members()) {
            // Reference members are left out, so a schedule cannot be given to one from this list.
            if (member.isReference())
                continue;
            m_member->addItem(qs(member.displayName()), codeData(member.code));
        }
    }
    // When the original's member is not in the list, findData gives -1 and the combo shows no
    // selection.
    m_member->setCurrentIndex(m_member->findData(codeData(original.memberCode)));
    // activated fires only on a user's choice, not on the setCurrentIndex calls inside
    // assignMember, so assignMember is not re-entered.
    connect(m_member, &QComboBox::activated, this, &ScheduleDialog::chooseMember);
    grid->addWidget(m_member, row++, 1, 1, 3);
}

void ScheduleDialog::buildDateRow(QGridLayout *grid, int &row, bool isNew)
{
    m_date = new QLabel(this);
    m_dateButton = new QToolButton(this);
    m_dateButton->setText(QStringLiteral("..."));
    connect(m_dateButton, &QToolButton::clicked, this, &ScheduleDialog::openCalendar);
    // Bulk registration is for new schedules only.
    m_bulk = new QPushButton(qs(res::dialog::scheduleBulk), this);
    // With autoDefault off, the bulk button does not become the default when it has focus, so
    // Enter keeps meaning OK.
    m_bulk->setAutoDefault(false);
    auto *bulkMenu = new QMenu(m_bulk);
    m_bulkPeriod = bulkMenu->addAction(qs(res::dialog::scheduleBulkPeriod));
    m_bulkMembers = bulkMenu->addAction(qs(res::dialog::scheduleBulkMembers));
    m_bulkPeriod->setCheckable(true);
    m_bulkMembers->setCheckable(true);
    connect(m_bulkPeriod, &QAction::triggered, this, &ScheduleDialog::choosePeriod);
    connect(m_bulkMembers, &QAction::triggered, this, &ScheduleDialog::chooseMembers);
    m_bulk->setMenu(bulkMenu);
    // The bulk button is built for changes too, but left disabled.
    m_bulk->setEnabled(isNew);
    grid->addWidget(new QLabel(qs(res::dialog::scheduleDate), this), row, 0);
    grid->addWidget(m_date, row, 1);
    grid->addWidget(m_dateButton, row, 2);
    grid->addWidget(m_bulk, row++, 4);
}

void ScheduleDialog::buildTimeRow(QGridLayout *grid, int &row)
{
    auto *times = new QHBoxLayout;
    m_startButton = new QToolButton(this);
    m_endButton = new QToolButton(this);
    // Both buttons open the same clock, told by the flag which end it sets.
    connect(m_startButton, &QToolButton::clicked, this, [this] { openClock(true); });
    connect(m_endButton, &QToolButton::clicked, this, [this] { openClock(false); });
    times->addWidget(m_startButton);
    times->addWidget(new QLabel(qs(res::dialog::scheduleTimeTo), this));
    times->addWidget(m_endButton);
    times->addStretch();
    m_preset = new QComboBox(this);
    for (const std::string_view item : res::dialog::schedulePresets)
        m_preset->addItem(qs(item));
    // activated also fires when the same entry is picked again, so a preset can be re-applied.
    connect(m_preset, &QComboBox::activated, this, &ScheduleDialog::choosePreset);
    grid->addWidget(new QLabel(qs(res::dialog::scheduleTime), this), row, 0);
    grid->addLayout(times, row, 1, 1, 2);
    grid->addWidget(m_preset, row++, 3, 1, 2);
}

void ScheduleDialog::buildColourRow(QGridLayout *grid, int &row, bool isNew)
{
    m_swatch = new QLabel(this);
    m_swatch->setFixedSize(48, 20);
    m_swatch->setFrameShape(QFrame::Box);
    // Filling the background makes the label paint its palette's Window colour, which showValues
    // sets to the schedule colour.
    m_swatch->setAutoFillBackground(true);
    m_colourButton = new QToolButton(this);
    m_colourButton->setText(QStringLiteral("..."));
    connect(m_colourButton, &QToolButton::clicked, this, &ScheduleDialog::chooseColour);
    auto *colourLabel = new QLabel(qs(res::dialog::scheduleColour), this);
    colourLabel->setBuddy(m_colourButton);
    auto *colour = new QHBoxLayout;
    colour->addWidget(m_swatch);
    colour->addWidget(m_colourButton);
    colour->addStretch();
    m_tentative = new QCheckBox(qs(res::text::tentativeCheck), this);
    m_tentative->setChecked(m_form.isTentative());
    // A tentative schedule is made definitive by its own command, and a
    // member that takes tentative schedules only gets no choice.
    m_tentative->setEnabled(isNew && !m_form.isTentative());
    // Toggling writes straight into the form; assignMember blocks this signal while it sets the
    // box from the form.
    connect(m_tentative, &QCheckBox::toggled, this, [this](bool on) { m_form.setTentative(on); });
    grid->addWidget(colourLabel, row, 0);
    grid->addLayout(colour, row, 1, 1, 2);
    grid->addWidget(m_tentative, row++, 3, 1, 2);
}

void ScheduleDialog::buildBottomRow(QVBoxLayout *layout)
{
    m_remarksToggle = new QPushButton(qs(res::dialog::scheduleRemarksToggle), this);
    m_remarksToggle->setCheckable(true);
    m_protection = new QPushButton(qs(res::dialog::scheduleProtection), this);
    m_protection->setAutoDefault(false);
    // Its text carries its own arrow.
    m_protection->setStyleSheet(QStringLiteral("QPushButton::menu-indicator { image: none; width: 0px; }"));
    buildProtectionMenu();
    auto *buttons = new QDialogButtonBox(this);
    buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole)->setDefault(true);
    buttons->addButton(QStringLiteral("ｷｬﾝｾﾙ"), QDialogButtonBox::RejectRole);
    // The box's signals go to the overridden accept and reject, so OK runs every check, and Cancel
    // is ignored during a bulk run.
    connect(buttons, &QDialogButtonBox::accepted, this, &ScheduleDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &ScheduleDialog::reject);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(m_remarksToggle);
    bottom->addWidget(m_protection);
    bottom->addStretch();
    bottom->addWidget(buttons);
    layout->addLayout(bottom);
}

void ScheduleDialog::buildRemarks(QVBoxLayout *layout)
{
    m_remarksSection = new QWidget(this);
    auto *remarksLayout = new QVBoxLayout(m_remarksSection);
    remarksLayout->setContentsMargins(0, 0, 0, 0);
    remarksLayout->addWidget(new QLabel(qs(res::dialog::scheduleRemarks), m_remarksSection));
    m_remarks = new QPlainTextEdit(qs(m_original.remarks.utf8()), m_remarksSection);
    m_remarks->setTabChangesFocus(true);
    m_remarks->setFixedHeight(m_remarks->fontMetrics().lineSpacing() * 4);
    remarksLayout->addWidget(m_remarks);
    layout->addWidget(m_remarksSection);
    // The section starts shown or hidden by the remark setting and the toggle follows it; each
    // toggle resizes the dialog to fit.
    m_remarksSection->setVisible(m_settings.remark);
    m_remarksToggle->setChecked(m_settings.remark);
    connect(m_remarksToggle, &QPushButton::toggled, this, [this](bool on) {
        m_remarksSection->setVisible(on);
        adjustSize();
    });
}

void ScheduleDialog::showValues()
{
    const ScheduleRecord &r = m_form.record();
    m_date->setText(qs(ScheduleForm::longDate(r.start)));
    m_startButton->setText(qs(ScheduleForm::timeText(r.start)));
    m_endButton->setText(qs(ScheduleForm::timeText(r.end)));
    QSignalBlocker block(m_preset);
    // Signals are blocked while the preset box is set to follow the form.
    m_preset->setCurrentIndex(m_form.preset());
    QPalette p = m_swatch->palette();
    p.setColor(QPalette::Window, qColour(r.colour));
    m_swatch->setPalette(p);
}

void ScheduleDialog::setStartTime(int hour, int minute)
{
    m_form.setStartTime(hour, minute);
    showValues();
}

void ScheduleDialog::setEndTime(int hour, int minute)
{
    m_form.setEndTime(hour, minute);
    showValues();
}

void ScheduleDialog::setDate(int year, int month, int day)
{
    m_form.setDate(year, month, day);
    showValues();
}

void ScheduleDialog::setColour(uint32_t colour)
{
    m_form.setColour(colour);
    // Any colour set here counts as the type choice that accept waits for.
    m_typeChosen = true;
    showValues();
}

void ScheduleDialog::choosePreset(int index)
{
    // Customise opens the custom-times editor and then marks the times as Specified, so Customise
    // does not stay selected. Other entries apply their preset times, given the customTime
    // setting.
    if (index == ScheduleForm::Customise) {
        customiseTimes();
        m_form.setPreset(ScheduleForm::Specified);
    } else {
        m_form.applyPreset(index, m_settings.customTime);
        m_form.setPreset(index);
    }
    showValues();
}

void ScheduleDialog::chooseMember(int index)
{
    // The item data holds the code's stored bytes, turned back into a StoredText as they are.
    assignMember(StoredText::fromStored(m_member->itemData(index).toByteArray().toStdString()));
}

bool ScheduleDialog::assignMember(const StoredText &code)
{
    // Picking the form's current member again changes nothing and counts as success.
    if (code == m_form.memberCode())
        return true;
    // Without a mayRegister callback, every member is allowed.
    const int may = m_context.mayRegister ? m_context.mayRegister(code) : MemberRestrictions::kAllowed;
    if (may == MemberRestrictions::kRefused) {
        // On a refusal, the combo goes back to the form's member and the form stays unchanged.
        m_member->setCurrentIndex(m_member->findData(codeData(m_form.memberCode())));
        return false;
    }
    m_form.changeMember(code);
    // A member that takes tentative schedules only forces the flag on, in either mode.
    if (may == MemberRestrictions::kTentativeOnly)
        m_form.setTentative(true);
    m_member->setCurrentIndex(m_member->findData(codeData(code)));
    QSignalBlocker block(m_tentative);
    m_tentative->setChecked(m_form.isTentative());
    // The box is enabled only for a new schedule of a member not limited to tentative ones.
    m_tentative->setEnabled(
        m_form.mode() == ScheduleForm::Mode::New && may != MemberRestrictions::kTentativeOnly);
    return true;
}

void ScheduleDialog::reject()
{
    // During a bulk run, Escape and Cancel do nothing, so the dialog stays open until the run
    // ends.
    if (!m_bulkRunning)
        QDialog::reject();
}

void ScheduleDialog::buildProtectionMenu()
{
    // A group may turn the delete keys of its schedules off.
    m_protection->setEnabled(!(m_context.group && m_context.group->protectionDisabled()));
    auto *menu = new QMenu(m_protection);
    // With no askProtection, the menu holds a single disabled line instead of the set and clear
    // commands.
    if (!m_context.askProtection) {
        menu->addAction(qs(res::text::extensionMissing))->setEnabled(false);
    } else {
        menu->addAction(qs(res::dialog::protectionSet), this, [this] {
            const StoredText key = m_context.askProtection();
            // An empty answer leaves the form's key as it was.
            if (!key.empty())
                m_form.setProtection(key);
        });
        QAction *clear
            = menu->addAction(qs(res::dialog::protectionClear), this, [this] { m_form.setProtection({}); });
        // Clear is re-enabled each time the menu opens, and only while the form holds a key.
        connect(menu, &QMenu::aboutToShow, this,
            [this, clear] { clear->setEnabled(!m_form.record().protection.empty()); });
    }
    m_protection->setMenu(menu);
}

void ScheduleDialog::accept()
{
    if (m_bulkRunning)
        return;
    const bool isNew = m_form.mode() == ScheduleForm::Mode::New;
    // With type colours a new schedule needs its type first.
    if (isNew && m_context.types && !m_typeChosen) {
        // accept returns after the colour choice; the dialog stays open and OK must be pressed
        // again.
        chooseColour();
        return;
    }
    // A changed schedule is never bulk-registered, whatever bulk mode was chosen.
    BulkMode bulk = isNew ? m_bulkMode : BulkMode::None;
    // The question comes before any check of texts or times, so Cancel leaves the form untouched.
    if (isNew && m_settings.confirm && !confirmRegistration(bulk))
        return;
    // One chosen member is a plain registration for that member, under its
    // own registration rule.
    if (bulk == BulkMode::Members && m_members.size() == 1) {
        // If that member is refused, the dialog stays open with the combo back on the form's
        // member.
        if (!assignMember(m_members.entries().front().code))
            return;
        bulk = BulkMode::None;
    }
    // A text that cannot be stored stops here, with the focus on its field.
    if (!takeTexts())
        return;
    // The form is finished against the current time. On an error the dialog stays open, and
    // showValues shows the form as it now stands.
    const ScheduleForm::Error error = m_form.finish(DateTime::now());
    if (error != ScheduleForm::Error::None) {
        if (error == ScheduleForm::Error::ZeroLength)
            Prompter::current().show(res::text::zeroLength, PromptIcon::Exclamation, PromptButtons::Ok);
        else
            Prompter::current().showMessage(7, PromptIcon::Stop);
        showValues();
        return;
    }
    if (bulk != BulkMode::None) {
        // runBulk takes over, and accept returns here without closing the dialog.
        runBulk(bulk);
        return;
    }

    ScheduleRegistration registration(m_context.registration);
    ScheduleRecord record = m_form.record();
    // A new record is added, or m_original is replaced by the record, through a registration built
    // from the context.
    const int index = isNew ? registration.add(record) : registration.change(m_original, record);
    // On an overlap, the form keeps every value so the user can change one and press OK again.
    if (index == ScheduleRegistration::kOverlap) {
        showValues();
        return; // the user may pick another time or member
    }
    if (index < 0) {
        // Any other negative index closes the dialog as cancelled; reject works here because
        // accept has already returned if a bulk run was active.
        reject();
        return;
    }
    // The record takes the index it was written at, and m_written and m_writtenIndex keep both
    // after the dialog closes.
    record.index = index;
    m_written = record;
    m_writtenIndex = index;
    QDialog::accept();
}

// The question of a new registration (the setting `Confirm`); true on OK.
bool ScheduleDialog::confirmRegistration(BulkMode bulk) const
{
    // The member is looked up by code for its display name; with no group or no match, the code's
    // own text is used.
    const GroupMember *member = m_context.group ? m_context.group->findByCode(m_form.memberCode()) : nullptr;
    // A bulk registration gets one fixed question; a single one names the start and the member.
    const std::string question = bulk != BulkMode::None
        ? std::string(res::text::confirmBulkRegister)
        : ScheduleForm::confirmRegisterText(
            m_form.record().start, member ? member->displayName() : m_form.memberCode().utf8());
    return Prompter::current().show(question, PromptIcon::Question, PromptButtons::OkCancel)
        == PromptAnswer::Ok;
}

// Fields left as shown keep their stored bytes; a typed character that
// cannot be stored is refused here, naming it, with the focus on its field.
bool ScheduleDialog::takeTexts()
{
    StoredText content, remarks, registrant;
    if (!typedtext::take(m_original.content, m_content->toPlainText().toStdString(), content)) {
        m_content->setFocus();
        return false;
    }
    if (!typedtext::take(m_original.remarks, m_remarks->toPlainText().toStdString(), remarks)) {
        m_remarks->setFocus();
        return false;
    }
    // Content and remarks are compared with m_original, but the registrant with the form, whose
    // registrant initForm set to the current user.
    if (!typedtext::take(m_form.record().registrant, m_registrant->text().toStdString(), registrant)) {
        m_registrant->setFocus();
        return false;
    }
    // The form changes only after all three texts are taken, so a failure leaves none of them
    // written.
    m_form.setContent(content);
    m_form.setRemarks(remarks);
    m_form.setRegistrant(registrant);
    return true;
}
