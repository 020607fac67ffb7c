/*
 * Builds the search window and drives one ScheduleSearch a month per turn of the event loop.
 * runSearch checks the input, rewrites and stores the period, creates the search and queues
 * searchNextMonth; each turn appends that month's records to m_found and adds rows only for them.
 * finishSearch re-sorts the whole list, then stopSearch ends the run. stopSearch also serves the
 * stop button, reject and the destructor. A non-null m_search is what marks a search as running,
 * and the rows of m_results are kept in the order of m_found, so a row index is an index into
 * m_found.
 */
#include "app/search/search_dialog.h"

#include "app/search/date_field.h"
#include "app/search/schedule_search.h"
#include "app/search/search_period.h"
#include "app/search/search_row.h"
#include "board/popups/calendar_popup_widget.h"
#include "board/qt/qt_strings.h"
#include "group/c_group.h"
#include "platform/prompter.h"
#include "res/dialog_texts.h"
#include "res/search_texts.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

CSearchDlg::CSearchDlg(
    const CGroup &group, Registry &registry, const HolidayCalendar &holidays, Jump jump, QWidget *parent)
    : QDialog(parent)
    , m_group(group)
    , m_registry(registry)
    , m_holidays(holidays)
    , m_jump(std::move(jump))
{
    setWindowTitle(qs(res::dialog::search130Title));
    auto *layout = new QVBoxLayout(this);
    auto *grid = new QGridLayout;
    grid->addWidget(new QLabel(qs(res::dialog::search130Text), this), 0, 0, 1, 2);
    m_text = new QLineEdit(this);
    grid->addWidget(m_text, 1, 0);
    m_run = new QPushButton(qs(res::dialog::search130Run), this);
    m_run->setDefault(true);
    grid->addWidget(m_run, 1, 1);
    buildPeriodRow(grid, 2);
    layout->addLayout(grid);
    layout->addWidget(new QLabel(qs(res::dialog::search130Note), this));

    auto *progressRow = new QHBoxLayout;
    m_progress = new QProgressBar(this);
    m_stop = new QPushButton(qs(res::dialog::searchStop), this);
    m_stop->setAutoDefault(false);
    progressRow->addWidget(m_progress, 1);
    progressRow->addWidget(m_stop);
    layout->addLayout(progressRow);
    // The progress bar and stop button stay hidden until runSearch finds a search long enough to
    // need them.
    m_progress->hide();
    m_stop->hide();

    m_results = new QTreeWidget(this);
    m_results->setRootIsDecorated(false);
    m_results->setUniformRowHeights(true);
    m_results->setHeaderLabels({ qs(res::dialog::search130ColumnWhen), qs(res::dialog::search130ColumnMember),
        qs(res::dialog::search130ColumnContent) });
    m_results->setColumnWidth(0, 180);
    m_results->setColumnWidth(1, 100);
    m_results->setColumnWidth(2, 250);
    // The list is at least as wide as its three starting columns plus 24 pixels of frame: 180 +
    // 100 + 250 + 24 = 554.
    m_results->setMinimumSize(180 + 100 + 250 + 24, 220);
    layout->addWidget(m_results, 1);

    auto *buttons = new QDialogButtonBox(this);
    buttons->addButton(qs(res::dialog::closeButton), QDialogButtonBox::RejectRole)->setAutoDefault(false);
    layout->addWidget(buttons);

    connect(m_run, &QPushButton::clicked, this, &CSearchDlg::runSearch);
    connect(m_stop, &QPushButton::clicked, this, &CSearchDlg::stopSearch);
    connect(buttons, &QDialogButtonBox::rejected, this, &CSearchDlg::reject);
    // indexOfTopLevelItem gives the row, which is also the record's index in m_found because rows
    // are added in that order.
    connect(m_results, &QTreeWidget::itemDoubleClicked, this,
        [this](QTreeWidgetItem *item) { activateRow(m_results->indexOfTopLevelItem(item)); });

    // This must follow buildPeriodRow, which creates m_first and m_last.
    const SearchPeriod::Texts texts = SearchPeriod::initialTexts(m_registry, DateTime::now());
    m_first->setText(QString::fromStdString(texts.first));
    m_last->setText(QString::fromStdString(texts.last));
}

CSearchDlg::~CSearchDlg()
{
    // Stopping here restores the override cursor if the dialog is destroyed while a search runs.
    stopSearch();
}

void CSearchDlg::buildPeriodRow(QGridLayout *grid, int row)
{
    grid->addWidget(new QLabel(qs(res::dialog::searchPeriodLabel), this), row, 0, 1, 2);
    auto *period = new QHBoxLayout;
    // The lambda takes the member pointers by reference, so each call fills the dialog's own edit
    // and button.
    const auto field = [this, period](QLineEdit *&edit, QToolButton *&button) {
        edit = new QLineEdit(this);
        // Twelve characters is the longest form the date rule reads, "YYYYMMDDHHMM", and the field
        // is made wide enough for twelve zeros.
        edit->setMaxLength(12);
        edit->setMinimumWidth(edit->fontMetrics().horizontalAdvance(QStringLiteral("000000000000")));
        button = new QToolButton(this);
        button->setText(qs(res::dialog::browseButton));
        period->addWidget(edit);
        period->addWidget(button);
        connect(button, &QToolButton::clicked, this, [this, edit, button] { openCalendar(edit, button); });
    };
    field(m_first, m_firstButton);
    period->addWidget(new QLabel(qs(res::dialog::searchPeriodTo), this));
    field(m_last, m_lastButton);
    period->addStretch();
    grid->addLayout(period, row + 1, 0, 1, 2);
}

void CSearchDlg::openCalendar(QLineEdit *field, QToolButton *button)
{
    // A field that holds no date gives the calendar year, month and day 0.
    const auto date = datefield::parse(field->text().toStdString());
    const auto f = date ? date->fields() : std::nullopt;
    m_popup.toggle(button, [this, f, field, button]() -> QWidget * {
        auto *popup = new CalendarPopupWidget(
            m_holidays, f ? f->year : 0, f ? f->month : 0, f ? f->day : 0,
            [field](int y, int m, int d) {
                // A picked day replaces the whole field with "YYYYMMDD", so any "HHMM" typed
                // earlier is dropped.
                field->setText(QString::fromStdString(datefield::format(DateTime::fromFields(y, m, d))));
            },
            CalendarPopupWidget::kDefaultPackedSize, this);
        showPopupUnder(popup, button);
        return popup;
    });
}

void CSearchDlg::runSearch()
{
    // A search already running ignores a further start, even though the run button is also
    // disabled.
    if (m_search)
        return;
    Prompter &prompter = Prompter::current();
    const std::string text = m_text->text().toStdString();
    if (text.empty()) {
        prompter.show(res::text::searchTextMissing, PromptIcon::Exclamation, PromptButtons::Ok);
        return;
    }
    const auto period = SearchPeriod::fromTexts(m_first->text().toStdString(), m_last->text().toStdString());
    if (!period) {
        prompter.show(res::text::searchPeriodInvalid, PromptIcon::Stop, PromptButtons::Ok);
        return;
    }
    // The fields are rewritten as the period was read: "202601051230" and "20250101" become
    // "20250101" and "20260105", because times are dropped and reversed ends are exchanged.
    m_first->setText(QString::fromStdString(datefield::format(period->first)));
    m_last->setText(QString::fromStdString(datefield::format(period->last)));
    // The period is stored before the search starts, so the next opening shows it even if this
    // search is stopped.
    period->store(m_registry);

    m_results->clear();
    m_found.clear();
    // The search is created only after every check has passed; from here on isSearching is true.
    m_search = std::make_unique<ScheduleSearch>(m_group.path(), text, *period);
    // For example, January to June is 6 months, more than 3, so progress and stop are shown; 3
    // months or fewer run without them.
    const bool long_ = m_search->monthCount() > kProgressMonths;
    m_progress->setRange(0, m_search->monthCount());
    m_progress->setValue(0);
    m_progress->setVisible(long_);
    m_stop->setVisible(long_);
    m_run->setEnabled(false);
    // Each override cursor set here is restored once, in stopSearch.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The first month is read on a later turn, so the window can repaint with the run button
    // disabled before any file is read.
    QTimer::singleShot(0, this, &CSearchDlg::searchNextMonth);
}

// One month per turn of the event loop: the window keeps painting and the
// stop button keeps working while a long period is read.
void CSearchDlg::searchNextMonth()
{
    // After a stop, m_search is null, so a turn that was already queued does nothing.
    if (!m_search)
        return;
    std::vector<ScheduleRecord> month = m_search->searchNextMonth();
    // before marks where this month's records begin, so only they get new rows.
    const size_t before = m_found.size();
    m_found.insert(
        m_found.end(), std::make_move_iterator(month.begin()), std::make_move_iterator(month.end()));
    addRows(before);
    // The bar's range is the month count, so monthsDone reaches its end on the last month.
    m_progress->setValue(m_search->monthsDone());
    if (m_search->isDone())
        finishSearch();
    else
        QTimer::singleShot(0, this, &CSearchDlg::searchNextMonth);
}

void CSearchDlg::addRows(size_t from)
{
    QList<QTreeWidgetItem *> items;
    // The date column starts at its current width and only grows.
    int whenWidth = m_results->columnWidth(0);
    for (size_t i = from; i < m_found.size(); ++i) {
        const SearchRow row = SearchRow::of(m_found[i], m_group);
        items << new QTreeWidgetItem({ qs(row.when), qs(row.member), qs(row.content) });
        whenWidth
            = std::max(whenWidth, m_results->fontMetrics().horizontalAdvance(items.back()->text(0)) + 16);
    }
    m_results->addTopLevelItems(items);
    // The date column is as wide as the dialog's layout says, or as wide as
    // its texts need in the face this screen uses.
    m_results->setColumnWidth(0, whenWidth);
}

void CSearchDlg::finishSearch()
{
    // A month file holds its month's schedules, so the months' results
    // came newest first already; anything stored in another month's file
    // is put in its place now.
    std::vector<ScheduleRecord> sorted = m_found;
    ScheduleSearch::sortNewestFirst(sorted);
    if (sorted != m_found) {
        m_found = std::move(sorted);
        m_results->clear();
        addRows(0);
    }
    // stopSearch resets the search and puts the controls back as they were before the run.
    stopSearch();
}

void CSearchDlg::stopSearch()
{
    // The guard makes a second call harmless, for example reject followed by the destructor, and
    // keeps the cursor restores paired with the sets.
    if (!m_search)
        return;
    m_search.reset();
    m_progress->hide();
    m_stop->hide();
    m_run->setEnabled(true);
    QApplication::restoreOverrideCursor();
}

void CSearchDlg::activateRow(int row)
{
    // Rows outside m_found, -1 from an unknown item, and a dialog with no jump target are all
    // ignored.
    if (row < 0 || static_cast<size_t>(row) >= m_found.size() || !m_jump)
        return;
    m_jump(m_found[static_cast<size_t>(row)]);
}

void CSearchDlg::reject()
{
    // The search is stopped and the calendar pop-up closed before the dialog itself is rejected.
    stopSearch();
    m_popup.close();
    QDialog::reject();
}
