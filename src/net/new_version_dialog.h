#pragma once

#include "net/version_record.h"
#include "storage/date_time.h"

#include <QDialog>
#include <functional>
#include <string>

class QComboBox;
class QLabel;
class QRadioButton;
class Registry;

// "Plannora よりお知らせ": a newer version is offered (the user may
// postpone the notice for a day or three) or the server requires one. OK
// opens the download page or the download address in the desktop's handler.
class CNewVerDlg : public QDialog {
    Q_OBJECT
public:
    struct Context {
        // Where the postponement goes (saved at once).
        Registry *registry = nullptr;
        // Opens an address outside the program (the desktop's handler unless set).
        std::function<void(const std::string &)> opener;
        std::function<DateTime()> now;
    };

    CNewVerDlg(const VersionRecord &record, bool required, Context context, QWidget *parent = nullptr);

    void accept() override;

    bool required() const { return m_required; }
    QRadioButton *openPageButton() const { return m_openPage; }
    QRadioButton *downloadButton() const { return m_download; }
    QRadioButton *nothingButton() const { return m_nothing; }
    QComboBox *postponeList() const { return m_postpone; }
    QString heading() const;

private:
    void open(const std::string &address);

    VersionRecord m_record;
    bool m_required;
    Context m_context;
    QLabel *m_heading;
    QRadioButton *m_openPage;
    QRadioButton *m_download;
    QRadioButton *m_nothing;
    QComboBox *m_postpone;
};
