#pragma once

#include <string>
#include <string_view>
#include <vector>

// The small text files beside a group (holidays, type colours, group order)
// are Shift-JIS with CR LF line ends; files edited elsewhere may end lines
// with LF alone. Lines are handed out as stored bytes: callers convert what
// they show or use as a path.
namespace textfile {

// The lines of a file's bytes, line ends removed. A last line without a
// line end counts; an empty file has no lines.
std::vector<std::string> splitLines(std::string_view bytes);

// The number the text begins with: its leading decimal digits, 0 when there
// are none. Values too large for an int stop growing at INT_MAX.
int leadingNumber(std::string_view text);

// Removes spaces and tabs at both ends.
std::string_view trimmed(std::string_view text);

// Replaces the file's contents (created when missing) with one write and
// flushes it to the disk. False on any failure.
bool replaceContents(const std::string &path, std::string_view bytes);

} // namespace textfile

namespace textfile {

// A file named in a shared file or derived from another name: the path
// itself when it exists, else the entry of its folder whose name matches
// without regard to ASCII letter case (files made on Windows), else the path.
std::string lookUp(const std::string &path);

// Whether a file named by another file (a reference, an order line, an
// include) may be read: a regular file of a sensible size. A name in a
// shared file must not make the program wait on a pipe or read a device.
bool isReadableData(const std::string &path);
constexpr long long kLargestDataFile = 64ll << 20;

} // namespace textfile
