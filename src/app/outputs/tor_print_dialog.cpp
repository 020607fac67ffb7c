/*
 * Extends the system print dialog with one extra tab holding a monochrome check box that starts
 * from the caller's flag. After exec, the caller reads the user's choice back through mono().
 */
#include "app/outputs/tor_print_dialog.h"

#include "board/qt/qt_strings.h"
#include "res/dialog_texts.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

CTorPrintDialog::CTorPrintDialog(QPrinter *printer, bool mono, QWidget *parent)
    : QPrintDialog(printer, parent)
{
    // setOptions replaces all options, so only the page size stays enabled, and printing to a
    // file, page ranges and selection are off.
    setOptions(QAbstractPrintDialog::PrintShowPageSize);
    auto *page = new QWidget;
    page->setWindowTitle(qs(res::dialog::print1538Options));
    auto *layout = new QVBoxLayout(page);
    auto *group = new QGroupBox(qs(res::dialog::print1538Options), page);
    auto *groupLayout = new QVBoxLayout(group);
    // The check box's text is its name and, below it, what it does.
    const QString text = qs(res::dialog::print1538Mono);
    // Without a newline indexOf gives -1, left(-1) returns the whole text, and no explanatory
    // label is added.
    const qsizetype lineBreak = text.indexOf(QLatin1Char('\n'));
    m_mono = new QCheckBox(text.left(lineBreak), group);
    m_mono->setChecked(mono);
    groupLayout->addWidget(m_mono);
    if (lineBreak >= 0)
        groupLayout->addWidget(new QLabel(text.mid(lineBreak + 1), group));
    layout->addWidget(group);
    layout->addStretch();
    // The widget's window title becomes the tab's caption.
    setOptionTabs({ page });
}

bool CTorPrintDialog::mono() const
{
    return m_mono->isChecked();
}
