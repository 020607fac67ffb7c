/*
 * Keeps the advertisement information text in a per-user registry key, together with its receipt
 * time and a check value computed over the time string followed by the text. load rejects any
 * mismatch, so a hand-edited or half-written cache reads as an empty text.
 */
#include "net/ad_info_cache.h"

#include "net/ad_info.h"
#include "net/check_value.h"
#include "net/compact_date.h"
#include "platform/registry.h"
#include "res/net_texts.h"

namespace adinfocache {

namespace {
constexpr RegistryRoot kRoot = RegistryRoot::CurrentUser;
}

void load(const Registry &registry, AdInfo &info, const std::function<void(std::string_view)> &log)
{
    std::string raw = registry.string(kRoot, kKey, "Raw").value_or("");
    const std::string stored = registry.string(kRoot, kKey, "id").value_or("");
    const std::string received = registry.string(kRoot, kKey, "Received").value_or("");
    // The check is recomputed over the stored strings exactly as they are, so save must hash
    // Received in the same form it writes it.
    if (checkvalue::ComputeCheckValue(received + raw) != stored) {
        if (!raw.empty())
            log(res::net::adInfoBroken);
        raw.clear();
    }
    info.parse(raw);
    // The receipt time is parsed even when the text was dropped.
    info.received = compactdate::parse(received);
}

bool save(Registry &registry, const AdInfo &info)
{
    const std::string received = compactdate::formatMinute(info.received);
    registry.setString(kRoot, kKey, "Raw", info.raw);
    registry.setString(kRoot, kKey, "Received", received);
    registry.setString(kRoot, kKey, "id", checkvalue::ComputeCheckValue(received + info.raw));
    return registry.saveUser();
}

} // namespace adinfocache
