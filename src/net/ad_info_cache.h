#pragma once

#include <functional>
#include <string_view>

class Registry;
struct AdInfo;

// The per-user cache of the banner and tab-ad information,
// "Software\Velmora\Plannora\Adinfo": the text as received ("Raw"), the
// time of receipt ("Received") and a check value over both ("id").
namespace adinfocache {

inline constexpr const char *kKey = "Software\\Velmora\\Plannora\\Adinfo";

// Reads and parses the cache into info; a cache whose check value does not
// match counts as empty (and is logged as broken when it held a text).
void load(const Registry &registry, AdInfo &info, const std::function<void(std::string_view)> &log);
// Writes the cache and saves the user hive; false when it could not be written.
bool save(Registry &registry, const AdInfo &info);

} // namespace adinfocache
