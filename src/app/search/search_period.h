#pragma once

#include "storage/date_time.h"

#include <optional>
#include <string>

class Registry;

// The days a search covers, both ends included, and how the search dialog
// fills and keeps its two period fields (`SearchDts`, `SearchDte`).
struct SearchPeriod {
    static constexpr int kDefaultDays = 365;

    DateTime first; // 0:00 of the first day
    DateTime last; // 0:00 of the last day

    bool operator==(const SearchPeriod &) const = default;

    // The two field texts as typed; nullopt when either is no date. Ends
    // given the wrong way round are exchanged.
    static std::optional<SearchPeriod> fromTexts(const std::string &firstText, const std::string &lastText);

    // What the fields show when the dialog opens: the stored period when both
    // ends are stored; the 365 days up to today when no end is stored;
    // otherwise nothing.
    struct Texts {
        std::string first, last;
        bool operator==(const Texts &) const = default;
    };
    static Texts initialTexts(
        const std::string &storedFirst, const std::string &storedLast, const DateTime &today);
    static Texts initialTexts(const Registry &registry, const DateTime &today);
    // Keeps the period for the next search.
    void store(Registry &registry) const;

    // Whether a schedule lies within the period: its start day on or after
    // the first day and its end day on or before the last.
    bool contains(const DateTime &start, const DateTime &end) const;

    // The months from the last day's back to the first day's, as year * 12 +
    // month - 1.
    int lastMonthKey() const;
    int firstMonthKey() const;
    int monthCount() const { return lastMonthKey() - firstMonthKey() + 1; }
};
