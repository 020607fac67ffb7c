#pragma once

#include "board/popups/popup_anchor_qt.h"
#include "storage/schedule_record.h"

#include <QDialog>

#include <functional>
#include <memory>
#include <vector>

class CGroup;
class HolidayCalendar;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QToolButton;
class QTreeWidget;
class Registry;
class ScheduleSearch;

// "検索" (dialog 130): finds the open group's schedules whose content or
// remarks contain a text within a period of days, and hands a double-clicked
// result to the board. The search reads a month at a time between events,
// so rows appear as months are read and a long search can be stopped.
class CSearchDlg : public QDialog {
    Q_OBJECT
public:
    // What a double-click on a result asks the board to do.
    using Jump = std::function<void(const ScheduleRecord &record)>;
    // A search over more months than this shows its progress.
    static constexpr int kProgressMonths = 3;

    CSearchDlg(const CGroup &group, Registry &registry, const HolidayCalendar &holidays, Jump jump,
        QWidget *parent = nullptr);
    ~CSearchDlg() override;

    // "検索実行": checks the input, then starts the search.
    void runSearch();
    bool isSearching() const { return m_search != nullptr; }
    void stopSearch();
    // The schedules found, in the order listed.
    const std::vector<ScheduleRecord> &found() const { return m_found; }
    // Passes result row i to the board, as a double-click does.
    void activateRow(int row);

    // The controls, for tests.
    QLineEdit *textEdit() const { return m_text; }
    QLineEdit *firstEdit() const { return m_first; }
    QLineEdit *lastEdit() const { return m_last; }
    QToolButton *firstButton() const { return m_firstButton; }
    QToolButton *lastButton() const { return m_lastButton; }
    QTreeWidget *resultList() const { return m_results; }
    QProgressBar *progress() const { return m_progress; }
    QWidget *popup() const { return m_popup.popup(); }

protected:
    void reject() override;

private:
    void buildPeriodRow(class QGridLayout *grid, int row);
    void openCalendar(QLineEdit *field, QToolButton *button);
    void searchNextMonth();
    void addRows(size_t from);
    void finishSearch();

    const CGroup &m_group;
    Registry &m_registry;
    const HolidayCalendar &m_holidays;
    Jump m_jump;
    QLineEdit *m_text = nullptr;
    QLineEdit *m_first = nullptr;
    QLineEdit *m_last = nullptr;
    QToolButton *m_firstButton = nullptr;
    QToolButton *m_lastButton = nullptr;
    QPushButton *m_run = nullptr;
    QPushButton *m_stop = nullptr;
    QProgressBar *m_progress = nullptr;
    QTreeWidget *m_results = nullptr;
    PopupAnchor m_popup;
    std::unique_ptr<ScheduleSearch> m_search;
    std::vector<ScheduleRecord> m_found;
};
