/*
 * Holds a file for editing through a deny-write handle, turning open results into user messages,
 * and rewrites the whole file in place.
 */
#include "group/held_file.h"

#include "platform/prompter.h"

namespace {
constexpr int kMessageBusy = 5;
constexpr int kMessageWriteFailed = 7;
constexpr int kMessageCannotOpen = 16;
} // namespace

bool HeldFile::open(const std::string &path)
{
    // A sharing violation means another editor holds the file; every other failure gets the
    // generic cannot-open message.
    switch (m_file.open(path, FileCreation::CreateIfMissing)) {
    case FileOpenResult::Ok:
        return true;
    case FileOpenResult::SharingViolation:
        Prompter::current().showMessage(kMessageBusy, PromptIcon::Information);
        return false;
    default:
        Prompter::current().showMessage(kMessageCannotOpen, PromptIcon::Exclamation);
        return false;
    }
}

bool HeldFile::replace(std::string_view bytes)
{
    const auto length = static_cast<int64_t>(bytes.size());
    // The steps short-circuit in order: a closed file skips them all, and a failed write skips
    // truncate and sync. Any failure ends at message 7.
    if (m_file.isOpen() && m_file.writeAt(0, bytes) && m_file.truncate(length) && m_file.sync())
        return true;
    Prompter::current().showMessage(kMessageWriteFailed, PromptIcon::Stop);
    return false;
}
