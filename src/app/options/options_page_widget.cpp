/*
 * Helpers shared by the option pages: number boxes that accept almost any typed integer, and a
 * range check that shows the limits and puts the focus back on the box.
 */
#include "app/options/options_page_widget.h"

#include "platform/prompter.h"
#include "res/format.h"
#include "res/options_texts.h"

#include <QSpinBox>

namespace {

// Wide enough that what the user typed reaches the page's own check.
constexpr int kTypedLimit = 999999;

} // namespace

QSpinBox *OptionsPage::numberBox(int width)
{
    auto *box = new QSpinBox(this);
    // For example, with limits 1 to 60 a typed 500 stays in the box, and rangeAccepted then shows
    // the message instead of the box silently clamping it.
    box->setRange(-kTypedLimit, kTypedLimit);
    box->setMaximumWidth(width);
    return box;
}

bool OptionsPage::rangeAccepted(QSpinBox *box, int low, int high)
{
    if (box->value() >= low && box->value() <= high)
        return true;
    Prompter::current().show(
        res::format(res::text::integerOutOfRange, low, high), PromptIcon::Exclamation, PromptButtons::Ok);
    box->setFocus();
    // Selecting the text lets the user type over the refused value at once.
    box->selectAll();
    return false;
}
