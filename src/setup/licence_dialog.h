#pragma once

#include <QDialog>

#include <optional>
#include <string>

// The licence agreement dialog of Part 6.1 ("同意する" / "同意しない").
class CLicenceDlg : public QDialog {
    Q_OBJECT
public:
    CLicenceDlg(const std::optional<std::string> &text, QWidget *parent = nullptr);
};
