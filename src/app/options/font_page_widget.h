#pragma once

#include "app/options/options_page_widget.h"

#include <QStringList>

class QCheckBox;
class QComboBox;

// "表示": the faces of the screen and the calendar, the font sizes, the row
// height, the drag indicator, the shown time range and the memory DC.
class CFontPage : public OptionsPage {
    Q_OBJECT
public:
    // families: the faces to offer (the screen's font families).
    explicit CFontPage(const QStringList &families, QWidget *parent = nullptr);

    void load(const Settings &settings) override;
    bool validate() override;
    void store(Settings &settings) const override;

    QComboBox *fontBox() const { return m_font; }
    QComboBox *calendarFontBox() const { return m_calFont; }
    QCheckBox *autoSizeBox() const { return m_autoSize; }
    QSpinBox *scheduleSizeBox() const { return m_scheSize; }
    QSpinBox *indexSizeBox() const { return m_indexSize; }
    QSpinBox *rowHeightBox() const { return m_rowHeight; }
    // 0 open hour, 1 open minute, 2 close hour, 3 close minute
    QSpinBox *timeBox(int i) const { return m_time[i]; }

private:
    QComboBox *faceBox(const QStringList &families);
    static void selectFace(QComboBox *box, const QString &face);

    QComboBox *m_font = nullptr;
    QComboBox *m_calFont = nullptr;
    QCheckBox *m_autoSize = nullptr;
    QSpinBox *m_scheSize = nullptr;
    QSpinBox *m_indexSize = nullptr;
    QSpinBox *m_rowHeight = nullptr;
    QCheckBox *m_dragInd = nullptr;
    QSpinBox *m_time[4] = {};
    QCheckBox *m_noMemDC = nullptr;
    int m_loadedCloseHour = 24, m_loadedCloseMinute = 0;
};
