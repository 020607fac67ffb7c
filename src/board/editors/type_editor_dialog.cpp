/*
 * Edits a type-colour or typical-schedule list in a dialog while HeldFile keeps the target file
 * held. The constructor builds the file rows, the edit fields with add and remove, the list with
 * up and down, the nopalette box (types only) and the save and close buttons. It then connects
 * them and opens the target. Each edit goes through EntryListEditor, followed by refill, which
 * rebuilds the QListWidget, or updateButtons, which enables controls by hold, current row and
 * modified state. save writes the list's bytes in place and calls the Saved callback, which
 * runEditor uses to reload the program's list when the written path is the loaded file.
 */
#include "board/editors/type_editor_dialog.h"

#include "board/qt/colour_ref_qt.h"
#include "board/qt/qt_strings.h"
#include "group/type_palette.h"
#include "group/typical_schedules.h"
#include "platform/prompter.h"
#include "res/dialog_texts.h"
#include "res/format.h"
#include "res/group_texts.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int kMessageCannotOpen = 16;
constexpr int kMessageDiscardOnSwitch = 57414;
constexpr int kMessageWriteFailedChooseAnother = 57421;
constexpr int kMessageSaveBeforeClosing = 57422;

// The swatch is a 28x14 image filled with the colour. Its border is drawn at width-1 and height-1
// so the one-pixel black pen stays inside the image.
QIcon swatch(uint32_t colour)
{
    QPixmap pixmap(28, 14);
    pixmap.fill(qColour(colour));
    QPainter painter(&pixmap);
    painter.setPen(Qt::black);
    painter.drawRect(0, 0, pixmap.width() - 1, pixmap.height() - 1);
    return QIcon(pixmap);
}

} // namespace

TypeEditorDialog::TypeEditorDialog(
    Kind kind, const std::string &loadedFile, const std::string &target, QWidget *parent)
    : QDialog(parent)
    , m_list(kind)
{
    using namespace res::dialog;
    const bool types = kind == Kind::Types;
    setWindowTitle(qs(types ? typeEditorTitle : typicalEditorTitle));

    auto *layout = new QVBoxLayout(this);
    QPushButton *browse = buildFileRows(layout, loadedFile);
    buildListRows(layout, types);
    buildButtonRows(layout);
    connectControls(browse);

    // The default edit colour 0xFFFFFF gets its swatch before any file is opened.
    setEditColour(m_colour);
    resize(460, 480);
    // refill also runs when nothing could be opened, so the target field shows the unopened text
    // and the editing controls start disabled.
    if (!openTarget(target))
        refill();
}

QPushButton *TypeEditorDialog::buildFileRows(QVBoxLayout *layout, const std::string &loadedFile)
{
    using namespace res::dialog;
    layout->addWidget(new QLabel(qs(typeEditorLoadedFile), this));
    auto *loaded = new QLineEdit(qs(loadedFile), this);
    loaded->setReadOnly(true);
    layout->addWidget(loaded);
    layout->addWidget(new QLabel(qs(typeEditorTargetFile), this));
    auto *targetRow = new QHBoxLayout;
    m_target = new QLineEdit(this);
    m_target->setReadOnly(true);
    targetRow->addWidget(m_target, 1);
    auto *browse = new QPushButton(qs(browseButton), this);
    browse->setAutoDefault(false);
    browse->setFixedWidth(30);
    targetRow->addWidget(browse);
    layout->addLayout(targetRow);
    return browse;
}

// The edit fields above the list: "追加 ▼" puts them into the list,
// "▲ 削除" takes the current row out into them.
void TypeEditorDialog::buildListRows(QVBoxLayout *layout, bool types)
{
    using namespace res::dialog;
    auto *fields = new QHBoxLayout;
    m_text = new QLineEdit(this);
    fields->addWidget(m_text, 1);
    m_colourButton = new QPushButton(qs(typeEditorColour), this);
    m_colourButton->setAutoDefault(false);
    fields->addWidget(m_colourButton);
    layout->addLayout(fields);

    auto *moves = new QHBoxLayout;
    m_add = new QPushButton(qs(typeEditorAdd), this);
    m_remove = new QPushButton(qs(typeEditorRemove), this);
    moves->addWidget(m_add);
    moves->addWidget(m_remove);
    moves->addStretch(1);
    layout->addLayout(moves);

    auto *listRow = new QHBoxLayout;
    m_rows = new QListWidget(this);
    listRow->addWidget(m_rows, 1);
    auto *order = new QVBoxLayout;
    m_up = new QPushButton(qs(typeEditorUp), this);
    m_down = new QPushButton(qs(typeEditorDown), this);
    order->addWidget(m_up);
    order->addWidget(m_down);
    order->addStretch(1);
    listRow->addLayout(order);
    layout->addLayout(listRow, 1);

    m_noPalette = new QCheckBox(qs(typeEditorNoPalette), this);
    m_noPalette->setVisible(types);
    layout->addWidget(m_noPalette);
}

void TypeEditorDialog::buildButtonRows(QVBoxLayout *layout)
{
    using namespace res::dialog;
    auto *buttons = new QHBoxLayout;
    m_save = new QPushButton(qs(typeEditorSave), this);
    m_close = new QPushButton(qs(res::dialog::closeButton), this);
    buttons->addWidget(m_save);
    buttons->addStretch(1);
    buttons->addWidget(m_close);
    layout->addLayout(buttons);
    auto *note = new QLabel(qs(typeEditorNote), this);
    note->setWordWrap(true);
    layout->addWidget(note);

    for (QPushButton *button : { m_add, m_remove, m_up, m_down, m_save, m_close })
        button->setAutoDefault(false);
}

void TypeEditorDialog::connectControls(QPushButton *browse)
{
    connect(browse, &QPushButton::clicked, this, &TypeEditorDialog::chooseTarget);
    connect(m_colourButton, &QPushButton::clicked, this, &TypeEditorDialog::chooseColour);
    connect(m_add, &QPushButton::clicked, this, &TypeEditorDialog::addEntry);
    connect(m_remove, &QPushButton::clicked, this, &TypeEditorDialog::removeEntry);
    connect(m_up, &QPushButton::clicked, this, [this] { moveEntry(true); });
    connect(m_down, &QPushButton::clicked, this, [this] { moveEntry(false); });
    connect(m_save, &QPushButton::clicked, this, &TypeEditorDialog::saveClicked);
    connect(m_close, &QPushButton::clicked, this, &TypeEditorDialog::reject);
    // refill's clear() and setCurrentRow() emit currentRowChanged. Without this guard, clear's -1
    // would reach m_list.setCurrent, and setCurrentRow would then restore -1 instead of the list's
    // row.
    connect(m_rows, &QListWidget::currentRowChanged, this, [this](int row) {
        if (m_refilling)
            return;
        m_list.setCurrent(row);
        updateButtons();
    });
    // refill's setChecked also lands here, writing back the value it just read from the list.
    connect(m_noPalette, &QCheckBox::toggled, this, [this](bool hide) {
        m_list.setHidesPalette(hide);
        updateButtons();
    });
}

void TypeEditorDialog::setEditColour(uint32_t colour)
{
    // Only the low 24 bits are kept, so a high byte from the colour dialog or a removed entry is
    // dropped: 0x01FF0000 becomes 0xFF0000.
    m_colour = colour & 0xFFFFFF;
    m_colourButton->setIcon(swatch(m_colour));
}

bool TypeEditorDialog::openTarget(const std::string &path)
{
    if (m_held.isOpen() && path == m_held.path())
        return true;
    // Unlike the holiday dialog, the comparison is of the list state, so moving an entry away and
    // back again counts as unchanged.
    if (m_held.isOpen() && m_list.isModified()
        && Prompter::current().showMessage(
               kMessageDiscardOnSwitch, PromptIcon::Question, PromptButtons::OkCancel)
            != PromptAnswer::Ok)
        return false;
    return openWithoutAsking(path);
}

bool TypeEditorDialog::openWithoutAsking(const std::string &path)
{
    HeldFile next;
    // An empty path fails without a message. When both the loaded file and the target are empty,
    // the dialog starts with nothing held.
    if (path.empty() || !next.open(path))
        return false;
    std::string bytes;
    if (!next.readAll(bytes)) {
        Prompter::current().showMessage(kMessageCannotOpen, PromptIcon::Exclamation);
        return false;
    }
    // The old hold is released only after the new file has been opened and read, so a failure
    // above leaves the current file held.
    m_held.close();
    m_held = std::move(next);
    // A typical file cut short is shown with the entries before the cut,
    // and the user is told, as when the program loads it; writing it back
    // keeps what could be read.
    if (!m_list.load(bytes))
        Prompter::current().show(res::format(res::text::typicalsDamaged, m_held.path().c_str()),
            PromptIcon::Exclamation, PromptButtons::Ok);
    refill();
    return true;
}

bool TypeEditorDialog::save()
{
    // markSaved runs only after a successful write, so isModified keeps reporting unsaved edits
    // whenever the write failed.
    if (!m_held.isOpen() || !m_held.replace(m_list.bytes()))
        return false;
    m_list.markSaved();
    updateButtons();
    if (m_saved)
        m_saved(m_held.path());
    return true;
}

void TypeEditorDialog::saveClicked()
{
    // Another file is offered only when a held file could not be written. Nothing held, or a
    // successful write, ends here.
    if (save() || !m_held.isOpen())
        return;
    if (Prompter::current().showMessage(
            kMessageWriteFailedChooseAnother, PromptIcon::Question, PromptButtons::YesNo)
        == PromptAnswer::Yes)
        chooseFile(false);
}

void TypeEditorDialog::reject()
{
    // With nothing held, or no change since the last load or save, the dialog closes without
    // asking.
    if (m_held.isOpen() && m_list.isModified()) {
        switch (Prompter::current().showMessage(
            kMessageSaveBeforeClosing, PromptIcon::Question, PromptButtons::YesNoCancel)) {
        case PromptAnswer::Yes:
            // A failed write has been shown; the list stays open to be kept.
            if (!save())
                return;
            break;
        case PromptAnswer::No:
            break;
        default:
            // Cancel, or any answer other than Yes or No, keeps the dialog open with its list.
            return;
        }
    }
    // The hold is released before the dialog closes, whichever answer led here.
    m_held.close();
    QDialog::reject();
}

void TypeEditorDialog::chooseTarget()
{
    chooseFile(true);
}

void TypeEditorDialog::chooseFile(bool ask)
{
    // The file dialog starts at the held path, which is empty when nothing is held.
    const bool types = m_list.kind() == Kind::Types;
    // A new name is allowed: the editor starts an empty list under it.
    const QString chosen = QFileDialog::getSaveFileName(this,
        qs(types ? res::dialog::typeEditorTitle : res::dialog::typicalEditorTitle), qs(m_held.path()),
        qtFileFilter(types ? res::dialog::typeFileFilter : res::dialog::typicalFileFilter), nullptr,
        QFileDialog::DontConfirmOverwrite);
    if (chosen.isEmpty())
        return;
    if (ask)
        openTarget(chosen.toStdString());
    else
        openWithoutAsking(chosen.toStdString());
}

void TypeEditorDialog::chooseColour()
{
    const QColor chosen = QColorDialog::getColor(qColour(m_colour), this);
    // A cancelled colour dialog returns an invalid colour, and the edit colour stays as it was.
    if (chosen.isValid())
        setEditColour(colourRef(chosen));
}

void TypeEditorDialog::addEntry()
{
    // When the list refuses, for example a type with an empty name, the text stays for correcting.
    // On success only the text is cleared; the colour is kept for the next entry.
    if (!m_list.add({ m_text->text().toStdString(), m_colour }))
        return;
    m_text->clear();
    refill();
}

void TypeEditorDialog::removeEntry()
{
    EntryListEditor::Entry removed;
    // The removed entry goes back into the edit fields. Removing and then adding after another row
    // is how an entry is carried further than one step.
    if (!m_list.remove(&removed))
        return;
    m_text->setText(qs(removed.text));
    setEditColour(removed.colour);
    refill();
}

void TypeEditorDialog::moveEntry(bool up)
{
    // Moving the first row up or the last row down changes nothing, so no refill happens.
    if (up ? m_list.moveUp() : m_list.moveDown())
        refill();
}

void TypeEditorDialog::refill()
{
    // The flag stays set only while the widgets are rebuilt. It must be cleared before
    // updateButtons and before any later user click.
    m_refilling = true;
    m_rows->clear();
    for (const EntryListEditor::Entry &entry : m_list.entries())
        m_rows->addItem(new QListWidgetItem(swatch(entry.colour), qs(entry.text)));
    m_rows->setCurrentRow(m_list.currentRow());
    m_noPalette->setChecked(m_list.hidesPalette());
    m_refilling = false;
    m_target->setText(m_held.isOpen() ? qs(m_held.path()) : qs(res::dialog::typeEditorTargetUnopened));
    updateButtons();
}

void TypeEditorDialog::updateButtons()
{
    // Worked case with three entries and row 2 current: remove and up are enabled, and down is
    // disabled because 2 + 1 < 3 is false.
    const bool held = m_held.isOpen();
    const int row = m_list.currentRow();
    const int count = int(m_list.entries().size());
    m_text->setEnabled(held);
    m_colourButton->setEnabled(held);
    m_add->setEnabled(held);
    m_remove->setEnabled(held && row >= 0);
    m_up->setEnabled(held && row > 0);
    m_down->setEnabled(held && row >= 0 && row + 1 < count);
    m_noPalette->setEnabled(held);
    // Save stays disabled until the list or the nopalette switch differs from what was last read
    // or saved.
    m_save->setEnabled(held && m_list.isModified());
}

namespace {

bool runEditor(QWidget *parent, TypeEditorDialog::Kind kind, const std::string &loadedFile,
    const std::string &file, const std::function<void()> &reload)
{
    // An empty file argument edits the file the program reads.
    TypeEditorDialog dialog(kind, loadedFile, file.empty() ? loadedFile : file, parent);
    bool reloaded = false;
    dialog.setSaved([&](const std::string &path) {
        // A write to any other file leaves the program's list alone. Each save to the loaded file
        // reloads again, and one is enough to return true.
        if (loadedFile.empty() || path != loadedFile)
            return;
        reload();
        reloaded = true;
    });
    dialog.exec();
    // exec's result is not used, because the dialog only ends through reject. What matters is
    // whether any save reached the loaded file.
    return reloaded;
}

} // namespace

bool runTypeEditor(QWidget *parent, TypePalette &palette, const std::string &file)
{
    // The path is held in a local string that is reloaded after a save, and it is the same one
    // runEditor compares written paths against.
    const std::string loaded = palette.path();
    return runEditor(parent, TypeEditorDialog::Kind::Types, loaded, file, [&] { palette.loadTypes(loaded); });
}

bool runTypicalEditor(QWidget *parent, TypicalSchedules &typicals, const std::string &file)
{
    const std::string loaded = typicals.path();
    return runEditor(
        parent, TypeEditorDialog::Kind::Typicals, loaded, file, [&] { typicals.loadTypicals(loaded); });
}
