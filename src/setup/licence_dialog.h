#pragma once

#include <QDialog>

#include <optional>
#include <string>

// The licence agreement dialog ("同意する" / "同意しない").
class CLicenceDlg : public QDialog {
    Q_OBJECT
public:
    CLicenceDlg(const std::optional<std::string> &text, QWidget *parent = nullptr);
};
