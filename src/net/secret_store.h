#pragma once

#include <memory>
#include <optional>
#include <string>

// A place outside the settings hive for the proxy password: the desktop's
// Secret Service when there is one.
class SecretStore {
public:
    virtual ~SecretStore() = default;
    // Keeps the password of the given proxy user; false when it could not.
    virtual bool store(const std::string &user, const std::string &password) = 0;
    // The password kept for the user; nullopt when none is kept.
    virtual std::optional<std::string> lookup(const std::string &user) = 0;
    // Forgets every password kept by the program.
    virtual void clear() = 0;

    // The desktop's Secret Service, or nullptr when the program was built
    // without libsecret or the session has no message bus to reach one.
    // The object lives for the rest of the process.
    static SecretStore *desktop();
};
