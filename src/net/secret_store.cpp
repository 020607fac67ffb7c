/*
 * When built with libsecret, provides a SecretStore over the desktop's Secret Service. There,
 * passwords sit under one schema, with the proxy user name as their only attribute. desktop()
 * checks once whether a session bus is set and the service has an owner on it. It then keeps one
 * store, or none, for the rest of the process. Without libsecret, desktop() always returns
 * nullptr.
 */
#include "net/secret_store.h"

#include <cstdlib>

#ifdef VELMORA_HAVE_LIBSECRET
#include <libsecret/secret.h>
#endif

namespace {

#ifdef VELMORA_HAVE_LIBSECRET

const SecretSchema *proxySchema()
{
    // One string attribute, "user". The entry with a null name ends the attribute list.
    static const SecretSchema schema = {
        "org.velmora.Plannora.Proxy",
        SECRET_SCHEMA_NONE,
        {
            { "user", SECRET_SCHEMA_ATTRIBUTE_STRING },
            { nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING },
        },
        0,
        nullptr,
        nullptr,
        nullptr,
        nullptr,
        nullptr,
        nullptr,
        nullptr,
    };
    return &schema;
}

class LibsecretStore : public SecretStore {
public:
    bool store(const std::string &user, const std::string &password) override
    {
        // Clearing first removes the passwords of every earlier user, so at most one account is
        // kept.
        clear();
        GError *error = nullptr;
        const gboolean done = secret_password_store_sync(proxySchema(), SECRET_COLLECTION_DEFAULT,
            "Plannora proxy account", password.c_str(), nullptr, &error, "user", user.c_str(), nullptr);
        if (error)
            g_error_free(error);
        // The result comes from the store call alone; any error is only freed.
        return done;
    }

    std::optional<std::string> lookup(const std::string &user) override
    {
        GError *error = nullptr;
        gchar *password
            = secret_password_lookup_sync(proxySchema(), nullptr, &error, "user", user.c_str(), nullptr);
        if (error)
            g_error_free(error);
        if (!password)
            return std::nullopt;
        std::string out(password);
        secret_password_free(password);
        return out;
    }

    void clear() override
    {
        GError *error = nullptr;
        // With no attributes given, every item of this schema matches, whatever its user.
        secret_password_clear_sync(proxySchema(), nullptr, &error, nullptr);
        if (error)
            g_error_free(error);
    }

    // Reaching the service must not start a message bus of its own.
    static bool reachable()
    {
        const char *bus = std::getenv("DBUS_SESSION_BUS_ADDRESS");
        // A missing or empty bus address counts as unreachable without contacting anything.
        if (!bus || !*bus)
            return false;
        GError *error = nullptr;
        SecretService *service = secret_service_get_sync(SECRET_SERVICE_NONE, nullptr, &error);
        if (error)
            g_error_free(error);
        if (!service)
            return false;
        // Someone must answer on the bus: a proxy alone proves nothing.
        gchar *owner = g_dbus_proxy_get_name_owner(G_DBUS_PROXY(service));
        const bool answered = owner != nullptr;
        g_free(owner);
        g_object_unref(service);
        return answered;
    }
};

#endif

} // namespace

SecretStore *SecretStore::desktop()
{
#ifdef VELMORA_HAVE_LIBSECRET
    // The reachability check runs once, on the first call. Later changes on the bus are not seen,
    // and a null result is kept too.
    static const std::unique_ptr<SecretStore> store
        = LibsecretStore::reachable() ? std::make_unique<LibsecretStore>() : nullptr;
    return store.get();
#else
    return nullptr;
#endif
}
