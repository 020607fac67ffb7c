/*
 * Tracks one open popup through a QPointer, so a popup that deleted itself on close reads as null,
 * and shows popups under their buttons.
 */
#include "board/popups/popup_anchor_qt.h"

#include "board/popups/popup_placement_qt.h"

bool PopupAnchor::toggle(const QWidget *button, const std::function<QWidget *()> &open)
{
    // This is decided before close(), because close() clears m_popup.
    const bool sameButton = isOpen() && button == m_button;
    close();
    if (sameButton)
        return false;
    m_button = button;
    // If open returns null, no popup is kept and toggle returns false.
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
    // repaint paints at once instead of waiting for the event loop.
    popup->repaint();
}
