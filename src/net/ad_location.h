#pragma once

#include "storage/date_time.h"

#include <functional>
#include <string>
#include <string_view>

class Registry;

// Where the advertisement information lies and how long that may be
// believed, as the ad-location server answers it and as the per-user cache
// "Software\Velmora\Plannora\AdinfoUrl" keeps it.
struct AdLocation {
    static constexpr const char *kCacheKey = "Software\\Velmora\\Plannora\\AdinfoUrl";
    static constexpr int kMaxHours = 720;
    static constexpr int kHoursWhenTooLong = 3;
    static constexpr int kDefaultHours = 72;

    std::string adInfoUrl;
    std::string textAdUrl;
    int hours = 0;
    DateTime received = DateTime::null();
    std::string check; // stored check value ("id")
    bool operator==(const AdLocation &) const = default;

    enum class ParseResult { List, Empty, Message };
    // Reads the server's answer: an empty first line, then the address of
    // the advertisement information, the hours and the address of the text
    // ads. A non-empty first line is a message for the user instead (put in
    // message with "\n" and "\\" turned into "\r\n" and "\"). The receipt
    // time is left to the caller.
    ParseResult parse(std::string_view body, std::string &message);

    // The text the check value is computed over.
    std::string checkText() const;
    std::string computeCheck() const;

    // Reads the cache; values absent leave the members as they are.
    void load(const Registry &registry);
    // Writes the cache with a fresh check value (kept in check too) and saves
    // the user hive; false when it could not be written.
    bool save(Registry &registry);
    // Whether the cache may be used at the present moment; log receives the
    // reason when it is expired or broken.
    bool usable(const DateTime &now, const std::function<void(std::string_view)> &log) const;
};
