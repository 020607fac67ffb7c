#pragma once

#include <functional>
#include <string_view>

// The network services write a few lines into the program's diagnostic log
// ("velmora.log"). That log belongs to the application layer; it is reached
// through the writer installed here, once at start-up. Without a writer the
// lines go nowhere. Safe to call from any thread.
namespace logfilelink {

using Writer = std::function<void(std::string_view)>;

void setWriter(Writer writer);
void write(std::string_view text);

} // namespace logfilelink
