#include "board/popups/popup_anchor_qt.h"

#include "board/popups/popup_placement_qt.h"

bool PopupAnchor::toggle(const std::function<QWidget *()> &open)
{
    if (isOpen()) {
        close();
        return false;
    }
    close();
    m_popup = open();
    return !m_popup.isNull();
}

void PopupAnchor::close()
{
    if (m_popup)
        m_popup->close();
    m_popup.clear();
}

void showPopupUnder(QWidget *popup, const QWidget *button)
{
    placePopupUnder(popup, button);
    popup->show();
    popup->raise();
    popup->repaint();
}
