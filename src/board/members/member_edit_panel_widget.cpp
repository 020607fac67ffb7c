/*
 * Lays out the member-edit panel as a raised frame of wrapped plain-text notes, with a blank
 * line's height after the first note, and a centred button whose click is passed on as
 * finishRequested.
 */
#include "board/members/member_edit_panel_widget.h"

#include "board/qt/qt_strings.h"
#include "res/dialog_texts.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

MemberEditPanel::MemberEditPanel(QWidget *parent)
    : QFrame(parent)
{
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setAutoFillBackground(true);
    auto *layout = new QVBoxLayout(this);
    const auto addText = [this, layout](std::string_view text) {
        auto *label = new QLabel(qs(text), this);
        // Plain text, so the resource strings are never read as rich-text markup.
        label->setTextFormat(Qt::PlainText);
        label->setWordWrap(true);
        layout->addWidget(label);
    };
    addText(res::dialog::memberEditPanelText1);
    // One line's height of space between the first note and the rest.
    layout->addSpacing(fontMetrics().height());
    addText(res::dialog::memberEditPanelText2);
    addText(res::dialog::memberEditPanelNote1);
    addText(res::dialog::memberEditPanelNote2);
    m_finish = new QPushButton(qs(res::dialog::memberEditPanelEnd), this);
    layout->addWidget(m_finish, 0, Qt::AlignHCenter);
    connect(m_finish, &QPushButton::clicked, this, &MemberEditPanel::finishRequested);
}
