#pragma once

#include <string>

class Registry;
class SecretStore;

// A user name and password for a proxy server that asks for one.
struct ProxyAccount {
    std::string user;
    std::string password;
    bool operator==(const ProxyAccount &) const = default;
};

// The account as stored per user under "Software\Velmora\Plannora\Proxy":
// "Type" names how "User" and "Password" are protected (1 strong, 2
// fallback, 3 the password lies in the desktop's secret store and only the
// user name, protected strongly, in the hive).
namespace proxyaccount {

inline constexpr const char *kKey = "Software\\Velmora\\Plannora\\Proxy";
enum Type { Strong = 1, Fallback = 2, SecretStoreType = 3 };

// Each text is taken only when its own unprotection succeeds; without a
// stored account both are empty.
ProxyAccount LoadProxyAccount(const Registry &registry, SecretStore *secrets);
// Writes the account into the registry's user hive and saves that hive;
// false when the hive could not be written.
bool SaveProxyAccount(Registry &registry, const ProxyAccount &account, SecretStore *secrets);

// The program-wide account that every request applies when its user name
// is not empty. Filled from the registry when the settings are loaded;
// safe to read from any thread.
ProxyAccount programAccount();
void setProgramAccount(const ProxyAccount &account);

} // namespace proxyaccount
