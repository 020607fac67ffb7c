/*
 * Reads and writes the proxy account in the current user's registry hive, and keeps a program-wide
 * copy for requests. The stored "Type" decides how "User" and "Password" are unprotected on load.
 * On save, strong protection is tried first, then the secret store, and fallback protection is
 * used when strong protection fails. The program-wide copy is a separate value behind its own
 * mutex. Loading does not set it; setProgramAccount does.
 */
#include "net/proxy_account.h"

#include "net/account_protection.h"
#include "net/secret_store.h"
#include "platform/registry.h"

#include <mutex>

namespace proxyaccount {

namespace {

constexpr RegistryRoot kRoot = RegistryRoot::CurrentUser;

std::mutex &programAccountLock()
{
    static std::mutex lock;
    return lock;
}

ProxyAccount &programAccountValue()
{
    static ProxyAccount account;
    return account;
}

} // namespace

ProxyAccount LoadProxyAccount(const Registry &registry, SecretStore *secrets)
{
    ProxyAccount account;
    const auto type = registry.dword(kRoot, kKey, "Type");
    // Without a "Type" value the account is empty, even when "User" or "Password" values exist.
    if (!type)
        return account;
    std::string user = registry.string(kRoot, kKey, "User").value_or("");
    std::string password = registry.string(kRoot, kKey, "Password").value_or("");
    switch (*type) {
    case Strong:
        // Under strong protection, each field is kept only if its own unprotection succeeds, so a
        // good user name can come back with an empty password.
        if (protection::UnprotectStrong(user) == protection::Ok)
            account.user = user;
        if (protection::UnprotectStrong(password) == protection::Ok)
            account.password = password;
        break;
    case Fallback:
        // Fallback results are taken whether or not they succeeded.
        protection::UnprotectFallback(user);
        protection::UnprotectFallback(password);
        account = { user, password };
        break;
    case SecretStoreType:
        // The password is looked up under the unprotected user name. A failed unprotection, a
        // missing store or a missing entry leaves the password empty. Unknown types give an empty
        // account.
        if (protection::UnprotectStrong(user) == protection::Ok) {
            account.user = user;
            if (secrets)
                account.password = secrets->lookup(user).value_or("");
        }
        break;
    default:
        break;
    }
    return account;
}

bool SaveProxyAccount(Registry &registry, const ProxyAccount &account, SecretStore *secrets)
{
    std::string user = account.user;
    std::string password = account.password;
    uint32_t type = Strong;
    // When strong protection fails, the user name starts over from the plain text before fallback
    // protection, and both fields are then stored as Fallback.
    if (protection::ProtectStrong(user) != protection::Ok) {
        user = account.user;
        protection::ProtectFallback(user);
        protection::ProtectFallback(password);
        type = Fallback;
    } else if (secrets && secrets->store(account.user, account.password)) {
        password.clear();
        type = SecretStoreType;
    } else {
        // The result is not checked, because the user name already passed strong protection.
        protection::ProtectStrong(password);
    }
    registry.setDword(kRoot, kKey, "Type", type);
    registry.setString(kRoot, kKey, "User", user);
    if (type == SecretStoreType)
        registry.deleteValue(kRoot, kKey, "Password");
    else
        registry.setString(kRoot, kKey, "Password", password);
    // Only the hive save decides the result; the individual set and delete calls are not checked.
    return registry.saveUser();
}

ProxyAccount programAccount()
{
    std::lock_guard<std::mutex> guard(programAccountLock());
    // Returns a copy, so callers never hold a reference into the shared value.
    return programAccountValue();
}

void setProgramAccount(const ProxyAccount &account)
{
    std::lock_guard<std::mutex> guard(programAccountLock());
    programAccountValue() = account;
}

} // namespace proxyaccount
