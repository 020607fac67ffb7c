#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>

// What an opener keeps of the popup or picker under its buttons: pressing a
// button opens its popup, pressing it again while it is open closes it,
// pressing another button closes it and opens that button's popup at once,
// and the popup is forgotten once it has closed itself after a choice.
class PopupAnchor {
public:
    PopupAnchor() = default;
    PopupAnchor(const PopupAnchor &) = delete;
    PopupAnchor &operator=(const PopupAnchor &) = delete;
    ~PopupAnchor() { close(); }

    // open creates and shows the popup of button (deleted on close). True
    // when it was opened, false when the press closed the one already open.
    bool toggle(const QWidget *button, const std::function<QWidget *()> &open);
    // Closes the popup, when the dialog ends.
    void close();
    QWidget *popup() const { return m_popup.data(); }
    bool isOpen() const { return !m_popup.isNull() && m_popup->isVisible(); }

private:
    QPointer<QWidget> m_popup;
    const QWidget *m_button = nullptr;
};

// Places a calendar, clock or colour popup under its button and shows it.
void showPopupUnder(QWidget *popup, const QWidget *button);
