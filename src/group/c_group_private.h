#pragma once

#include <string>

// What the group's own source files share: the numbers of the messages
// they show, and how two names of one file are recognised.
namespace cgroupdetail {

inline constexpr int kMessageCodeUsed = 4;
inline constexpr int kMessageBusy = 5;
inline constexpr int kMessageNoWriteAccess = 6;
inline constexpr int kMessageWriteFailed = 7;
inline constexpr int kMessageOverwrite = 8;
inline constexpr int kMessageNameAndCode = 9;
inline constexpr int kMessageCannotOpen = 16;
inline constexpr int kMessageNewerEditor = 22;
inline constexpr int kMessageDamaged = 24;
inline constexpr int kMessageNeedsVersion = 57410;
inline constexpr int kMessageSharingChanged = 57412;
inline constexpr int kMessageUnresolved = 57432;
inline constexpr int kMessageSameFileReference = 57433;
inline constexpr int kMessageConfirmDelete = 57442;

// Two names of one file: the same path regardless of letter case (how the
// names compare where the files were made), or the same file on the disk.
bool sameFile(const std::string &a, const std::string &b);

} // namespace cgroupdetail
