#pragma once

#include "board/edit/schedule_clip.h"

#include <optional>
#include <string>

class QMimeData;

// The system clipboard's side of cut, copy and paste: the schedule under its
// own MIME type with the plain text beside it, so that another running copy
// pastes the schedule and any other program the text.
namespace scheduleclipboard {

// The data offered for one schedule.
QMimeData *mimeData(const ClipOffer &offer);
// Hands the offer to the clipboard; false when the clipboard did not take it.
bool put(const ClipOffer &offer);
// Whether the clipboard holds a schedule.
bool offersSchedule();
// The schedule payload on the clipboard, as it was offered.
std::optional<std::string> payload();

} // namespace scheduleclipboard
