/*
 * Tests two ways of protecting an account text for storage and the base64 helpers they use. It
 * also tests how proxyaccount saves and loads a proxy user and password in the registry hive, with
 * and without a secret store. Every registry() call makes a new Registry over the same two files
 * in the test's TempDir. So what a later call sees is what was saved to those files.
 */
#include "net/account_protection.h"
#include "net/proxy_account.h"
#include "net/secret_store.h"
#include "platform/registry.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>
#include <map>

namespace {

using namespace protection;

TEST(AccountProtection, StrongIsRc4UnderTheMd5OfTheFixedWord)
{
    // Values as the scheme has always written them.
    const std::pair<std::string, std::string> known[]
        = { { "test", "SFADP6A=" }, { "proxyuser", "TEcfM9lvqLSYBA==" }, { "", "PA==" } };
    for (const auto &[plain, stored] : known) {
        std::string text = plain;
        ASSERT_EQ(ProtectStrong(text), Ok);
        EXPECT_EQ(text, stored);
        ASSERT_EQ(UnprotectStrong(text), Ok);
        EXPECT_EQ(text, plain);
    }
}

TEST(AccountProtection, BothSchemesRoundTrip)
{
    const std::string texts[]
        = { "", "u", "proxy.user@example", "パスワード", std::string(300, 'x'), std::string("a\x01\xff", 3) };
    for (const std::string &plain : texts) {
        std::string strong = plain, fallback = plain;
        ProtectStrong(strong);
        ProtectFallback(fallback);
        // The fallback form must differ from the plain text. For an empty text, only "x" would
        // fail the check.
        EXPECT_NE(fallback, plain.empty() ? "x" : plain);
        EXPECT_EQ(UnprotectStrong(strong), Ok);
        EXPECT_EQ(UnprotectFallback(fallback), Ok);
        EXPECT_EQ(strong, plain);
        EXPECT_EQ(fallback, plain);
    }
}

TEST(AccountProtection, StrongRefusesWhatItDidNotWrite)
{
    // Refused inputs are an empty text, a length that is not a multiple of 4, a space, characters
    // outside base64, and well-formed base64 whose decrypted bytes lack a terminator.
    for (std::string bad : { "", "abc", "SFAD P6A", "!!!!", "AAAA" /* decrypts without a terminator */ }) {
        const std::string before = bad;
        EXPECT_EQ(UnprotectStrong(bad), DecryptFailed) << before;
        EXPECT_EQ(bad, before); // unchanged on failure
    }
}

TEST(AccountProtection, Base64)
{
    EXPECT_EQ(base64Encode("f"), "Zg==");
    EXPECT_EQ(base64Encode("fo"), "Zm8=");
    EXPECT_EQ(base64Encode("foo"), "Zm9v");
    EXPECT_EQ(base64Decode("Zm9vYg=="), "foob");
    EXPECT_EQ(base64Decode("Zm9vY"), ""); // not a multiple of 4
    EXPECT_EQ(base64Decode("Zm8=Zm9v"), "fo"); // stops at the first "="
}

// A secret store in memory.
class MemorySecrets : public SecretStore {
public:
    // store keeps only the latest pair. refuse makes it fail, so the fallback to the hive can be
    // tested.
    bool store(const std::string &user, const std::string &password) override
    {
        if (refuse)
            return false;
        kept = { { user, password } };
        return true;
    }
    std::optional<std::string> lookup(const std::string &user) override
    {
        const auto it = kept.find(user);
        return it == kept.end() ? std::nullopt : std::optional(it->second);
    }
    void clear() override { kept.clear(); }
    std::map<std::string, std::string> kept;
    bool refuse = false;
};

class ProxyAccountStore : public testing::Test {
protected:
    std::unique_ptr<Registry> registry()
    {
        return std::make_unique<Registry>(m_dir.file("user.reg"), m_dir.file("machine.reg"));
    }
    // Writes the raw Type, User and Password values and saves them, so LoadProxyAccount can be
    // given any stored form directly.
    void put(uint32_t type, const std::string &user, const std::string &password)
    {
        auto r = registry();
        r->setDword(RegistryRoot::CurrentUser, proxyaccount::kKey, "Type", type);
        r->setString(RegistryRoot::CurrentUser, proxyaccount::kKey, "User", user);
        r->setString(RegistryRoot::CurrentUser, proxyaccount::kKey, "Password", password);
        ASSERT_TRUE(r->saveUser());
    }
    TempDir m_dir;
};

TEST_F(ProxyAccountStore, SavedAndLoadedThroughTheHive)
{
    const ProxyAccount account { "yamada", "秘密pass" };
    // With no secret store, Type 1 is written and the Password value differs from the plain
    // password.
    ASSERT_TRUE(proxyaccount::SaveProxyAccount(*registry(), account, nullptr));
    auto r = registry();
    EXPECT_EQ(r->dword(RegistryRoot::CurrentUser, proxyaccount::kKey, "Type"), 1u);
    EXPECT_NE(r->string(RegistryRoot::CurrentUser, proxyaccount::kKey, "Password"), account.password);
    EXPECT_EQ(proxyaccount::LoadProxyAccount(*r, nullptr), account);
}

TEST_F(ProxyAccountStore, StoredForms)
{
    // Type 1 holds both fields in the strong form. In the type 2 case both hold the same stored
    // text, which loads as "test". An unknown type such as 7 gives an empty account, even with
    // values that type 1 would decode.
    const struct {
        uint32_t type;
        const char *user;
        const char *password;
        ProxyAccount expected;
    } cases[] = {
        { 1, "TEcfM9lvqLSYBA==", "SFADP6A=", { "proxyuser", "test" } },
        // A password that no longer decrypts: the user name alone.
        { 1, "TEcfM9lvqLSYBA==", "abc", { "proxyuser", "" } },
        { 2, "Igo6Hg==", "Igo6Hg==", { "test", "test" } },
        { 7, "TEcfM9lvqLSYBA==", "SFADP6A=", { "", "" } },
    };
    for (const auto &c : cases) {
        // Each case overwrites all three values, so no case sees values left by the one before.
        put(c.type, c.user, c.password);
        EXPECT_EQ(proxyaccount::LoadProxyAccount(*registry(), nullptr), c.expected) << c.type << c.password;
    }
}

TEST_F(ProxyAccountStore, NothingStored)
{
    EXPECT_EQ(proxyaccount::LoadProxyAccount(*registry(), nullptr), ProxyAccount {});
}

TEST_F(ProxyAccountStore, PasswordInTheSecretStore)
{
    MemorySecrets secrets;
    ASSERT_TRUE(proxyaccount::SaveProxyAccount(*registry(), { "sato", "pw" }, &secrets));
    auto r = registry();
    // With a secret store, Type is 3 and no Password value is written; the store is keyed by the
    // user name.
    EXPECT_EQ(r->dword(RegistryRoot::CurrentUser, proxyaccount::kKey, "Type"), 3u);
    EXPECT_FALSE(r->value(RegistryRoot::CurrentUser, proxyaccount::kKey, "Password"));
    EXPECT_EQ(secrets.kept.at("sato"), "pw");
    EXPECT_EQ(proxyaccount::LoadProxyAccount(*r, &secrets), (ProxyAccount { "sato", "pw" }));
    // The store gone: the user name is still known.
    EXPECT_EQ(proxyaccount::LoadProxyAccount(*r, nullptr), (ProxyAccount { "sato", "" }));

    // A store that refuses: the hive keeps both, strongly protected.
    secrets.refuse = true;
    // The save still succeeds, and the password goes into the hive with Type 1.
    ASSERT_TRUE(proxyaccount::SaveProxyAccount(*registry(), { "sato", "pw2" }, &secrets));
    EXPECT_EQ(registry()->dword(RegistryRoot::CurrentUser, proxyaccount::kKey, "Type"), 1u);
    EXPECT_EQ(proxyaccount::LoadProxyAccount(*registry(), nullptr), (ProxyAccount { "sato", "pw2" }));
}

} // namespace
