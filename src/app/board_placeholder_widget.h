#pragma once

#include <QListWidget>

class AppContext;
enum class DisplayMode;

// A plain list of the shown schedules, standing where the day view will be:
// one line per member and schedule of the displayed day (list mode), or per
// day of the month of the selected member (personal mode).
class BoardPlaceholderWidget : public QListWidget {
    Q_OBJECT
public:
    explicit BoardPlaceholderWidget(AppContext &context, QWidget *parent = nullptr);
    void showBoard(DisplayMode mode, int memberIndex);

private:
    AppContext &m_context;
};
