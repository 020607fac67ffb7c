#pragma once

#include "net/version_record.h"
#include "storage/date_time.h"

#include <string>
#include <string_view>
#include <vector>

// A banner ("b" record).
struct BannerAd {
    int width = 0;
    int height = 0;
    int placement = 0; // code for the main window's layout
    DateTime start = DateTime::null();
    DateTime end = DateTime::null();
    std::string name;
    std::string page;
    bool operator==(const BannerAd &) const = default;
};

// An advertisement tab ("t" record).
struct TabAd {
    DateTime start = DateTime::null();
    DateTime end = DateTime::null();
    std::string reserved; // field 4, not interpreted
    std::string caption;
    std::string page;
    bool operator==(const TabAd &) const = default;
};

// The banner and tab-ad information the server describes:
//   line 1 set number (0: unusable), line 2 expiry, line 3 free text,
//   then tab-separated records whose first field is the kind.
struct AdInfo {
    std::string raw;
    int setNumber = 0;
    DateTime expiry = DateTime::null();
    DateTime received = DateTime::null();
    std::string preAuthPage; // "d"
    std::vector<BannerAd> banners;
    std::vector<TabAd> tabs;
    std::vector<VersionRecord> versions; // "n" and "f" in text order
    bool operator==(const AdInfo &) const = default;

    // Replaces everything but the receipt time with what the text says.
    void parse(std::string_view text);
    bool expired(const DateTime &now) const;
    bool usable(const DateTime &now) const;
    // The tabs whose period holds the present moment (open where a bound is null).
    std::vector<TabAd> currentTabs(const DateTime &now) const;
};
