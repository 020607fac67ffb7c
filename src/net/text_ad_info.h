#pragma once

#include "net/version_record.h"
#include "storage/date_time.h"

#include <string>
#include <string_view>
#include <vector>

// One text advertisement ("a" record). A text holding "<a>" and "</a>" is
// kept in three parts, the middle one being the link text.
struct TextAd {
    DateTime start = DateTime::null();
    DateTime end = DateTime::null();
    bool flag = false; // field 5 is "1"
    std::string before;
    std::string link;
    std::string after;
    std::string page;
    bool operator==(const TextAd &) const = default;
};

// The text-ad information: line 1 set number, line 2 expiry, line 3 not
// interpreted, line 4 a number for the text-ad window, records from line 5.
struct TextAdInfo {
    int setNumber = 0;
    DateTime expiry = DateTime::null();
    DateTime received = DateTime::null();
    int windowValue = 0;
    std::string page; // "d"
    std::vector<TextAd> ads;
    std::vector<VersionRecord> versions;
    bool operator==(const TextAdInfo &) const = default;

    // Replaces everything but the receipt time; text ads are taken only when
    // the present moment lies within their period.
    void parse(std::string_view text, const DateTime &now);
    bool expired(const DateTime &now) const;
};
