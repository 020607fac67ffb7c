#pragma once

#include <string_view>

// The data files of src/setup/data, built into the program so that an
// installation needs nothing but the distribution folder.
namespace setupdata {

extern const std::string_view appIcon; // plannora.svg
extern const std::string_view groupIcon; // application-x-plannora-group.svg
extern const std::string_view scheduleIcon; // application-x-plannora-schedule.svg
extern const std::string_view mimePackage; // plannora.xml (shared-mime-info)

} // namespace setupdata
