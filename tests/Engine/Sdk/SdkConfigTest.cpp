/*
 * Checks how SdkConfig reads its JSON: the shipped file, values of a wrong form, broken text, the
 * optional ad network settings, and a missing file or instance. Most tests build a text with
 * ConfigText, spoil one part of it and hand it to Parse together with a name that the error must
 * carry. Refusals have to name the member at fault, and those for the keys and identifiers must
 * also leave the value out of the message.
 */
#include "Engine/Sdk/SdkConfig.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

using Engine::Sdk::SdkConfig;
using ::testing::HasSubstr;
using ::testing::Not;

namespace {

// The parentheses matter: they ask for 86 copies of K, while braces would build a string of two
// characters.
const std::string GoodMediationKey(86, 'K');

// The values go in unescaped, so they must not hold quotes or backslashes. Callers rely on the
// shape of the result: the opening brace is its first character and the closing brace its last.
std::string ConfigText(const std::string& mediation, const std::string& adUnit, const std::string& token,
                       const std::string& apiKey) {
    return R"({"mediationSdkKey":")" + mediation + R"(","rewardedAdUnitId":")" + adUnit +
           R"(","adRevenueEventToken":")" + token + R"(","analyticsApiKey":")" + apiKey + "\"}";
}

TEST(SdkConfig, TheShippedFileHoldsFourValuesOfTheirForms) {
    // Tests run from the source tree.
    const SdkConfig config = SdkConfig::Load("content/sdk-config.json");
    EXPECT_TRUE(SdkConfig::IsMediationSdkKey(config.MediationSdkKey));
    EXPECT_TRUE(SdkConfig::IsAdUnitId(config.RewardedAdUnitId));
    EXPECT_TRUE(SdkConfig::IsEventToken(config.AdRevenueEventToken));
    EXPECT_TRUE(SdkConfig::IsAnalyticsApiKey(config.AnalyticsApiKey));
}

TEST(SdkConfig, AValueOfTheWrongFormIsRefusedNamingTheMemberButNotShowingTheValue) {
    // The message must contain member right after the text's name, and must not contain secret, a
    // piece of the refused value.
    struct Row {
        std::string text;
        const char* member;
        const char* secret;
    };
    const std::string uuid = "01234567-89ab-cdef-0123-456789abcdef";
    // The first rows spoil one value each: a key of 85 letters, a hyphen as the 86th character,
    // upper-case hex digits, a digit in the token, a g among hex digits, and an identifier of the
    // right 36 characters with its hyphens misplaced. Where no key text is given there is nothing
    // to leak, so the secret is a control character that the message does not hold. The last row
    // inserts a second key just after the opening brace.
    const Row rows[] = {
        {ConfigText(std::string(85, 'K'), "0123456789abcdef", "abcdef", uuid), "/mediationSdkKey",
         "KKKKKKKK"},
        {ConfigText(std::string(85, 'K') + "-", "0123456789abcdef", "abcdef", uuid), "/mediationSdkKey",
         "KKKK-"},
        {ConfigText(GoodMediationKey, "0123456789ABCDEF", "abcdef", uuid), "/rewardedAdUnitId",
         "0123456789ABCDEF"},
        {ConfigText(GoodMediationKey, "0123456789abcdef", "abcde1", uuid), "/adRevenueEventToken", "abcde1"},
        {ConfigText(GoodMediationKey, "0123456789abcdef", "abcdef", "01234567-89ab-cdef-0123-456789abcdeg"),
         "/analyticsApiKey", "456789abcdeg"},
        {ConfigText(GoodMediationKey, "0123456789abcdef", "abcdef", "0123456789ab-cdef-0123-456789abcdef0"),
         "/analyticsApiKey", "456789abcdef0"},
        {R"({"rewardedAdUnitId":"0123456789abcdef"})", "/mediationSdkKey", "\x01"},
        {R"({"mediationSdkKey":3})", "/mediationSdkKey", "\x01"},
        {ConfigText(GoodMediationKey, "0123456789abcdef", "abcdef", uuid)
             .insert(1, R"("mediationSdkKey":")" + std::string(86, 'Q') + "\","),
         "/mediationSdkKey: this member appears twice", "QQQQ"},
    };
    for (const Row& row : rows) {
        try {
            SdkConfig::Parse(row.text, "sdk-config.json");
            // Records the failure and goes on to the remaining rows, where FAIL would leave the
            // test.
            ADD_FAILURE() << "accepted " << row.text;
        } catch (const std::runtime_error& e) {
            EXPECT_THAT(e.what(), HasSubstr(std::string("sdk-config.json: ") + row.member)) << row.text;
            EXPECT_THAT(e.what(), Not(HasSubstr(row.secret))) << row.text;
        }
    }
    // The same parts with nothing spoiled are accepted, so the refusals above come from the
    // spoiled value alone.
    EXPECT_NO_THROW(SdkConfig::Parse(ConfigText(GoodMediationKey, "0123456789abcdef", "abcdef", uuid), "x"));
}

TEST(SdkConfig, ATextBrokenInsideAKeyIsRefusedWithoutQuotingWhatWasReadOfIt) {
    const std::string uuid = "01234567-89ab-cdef-0123-456789abcdef";
    std::string text = ConfigText(GoodMediationKey, "0123456789abcdef", "abcdef", uuid);
    // The key's closing quote becomes a line break: the parser stops inside the key.
    text[text.find(GoodMediationKey) + std::string(GoodMediationKey).size()] = '\n';
    try {
        SdkConfig::Parse(text, "sdk-config.json");
        ADD_FAILURE() << "accepted " << text;
    } catch (const std::runtime_error& e) {
        EXPECT_THAT(e.what(), HasSubstr("sdk-config.json:1:"));
        EXPECT_THAT(e.what(), HasSubstr("not valid JSON"));
        // The key is one repeated letter, so a run of 12 quoted from anywhere in it would be
        // found, not just its beginning.
        EXPECT_THAT(e.what(), Not(HasSubstr(std::string(GoodMediationKey).substr(0, 12))));
    }
}

TEST(SdkConfig, TheAdNetworkSettingsDefaultWhenAbsentAndAreCheckedWhenGiven) {
    const std::string base =
        ConfigText(GoodMediationKey, "0123456789abcdef", "abcdef", "01234567-89ab-cdef-0123-456789abcdef");
    // Cuts the closing brace off base, adds adNetwork as the last member and closes the object
    // again. The argument is raw JSON, so a row can also hold a repeated or unknown member.
    auto with = [&](const std::string& network) {
        return base.substr(0, base.size() - 1) + R"(,"adNetwork":)" + network + "}";
    };
    // Compared with a default-constructed struct rather than a number, so changing the default
    // does not break the test.
    EXPECT_FLOAT_EQ(SdkConfig::Parse(base, "x").AdNetwork.AdSeconds,
                    Engine::Sdk::AdNetworkSettings{}.AdSeconds);
    // A fill rate of 0 is a valid setting and must not be taken for an absent one.
    const SdkConfig given = SdkConfig::Parse(with(R"({"fillRate":0,"adSeconds":15,"networkName":"N"})"), "x");
    EXPECT_FLOAT_EQ(given.AdNetwork.FillRate, 0.0f);
    EXPECT_FLOAT_EQ(given.AdNetwork.AdSeconds, 15.0f);
    EXPECT_EQ(given.AdNetwork.NetworkName, "N");
    const SdkConfig shipped = SdkConfig::Load("content/sdk-config.json");
    EXPECT_GT(shipped.AdNetwork.FillRate, 0.0f);
    // The limits themselves are allowed: no delay at all, 600 seconds, 1000 dollars, and a minimum
    // equal to the maximum.
    EXPECT_NO_THROW(SdkConfig::Parse(
        with(R"({"initSeconds":0,"loadSeconds":600,"adSeconds":600,"revenueMin":1000,"revenueMax":1000})"),
        "x"));

    struct Row {
        const char* network;
        const char* message;
    };
    // The rows lie just outside a limit (1.5, 0, -1, 600.5, 1000.5) or far beyond it. An unknown
    // member is refused too, and when both revenues exceed 1000 the message names revenueMin.
    const Row rows[] = {
        {R"({"fillRate":1.5})", "x: /adNetwork/fillRate: expected a chance from 0 to 1"},
        {R"({"adSeconds":0})", "x: /adNetwork/adSeconds: expected seconds, more than 0"},
        {R"({"loadSeconds":-1})", "x: /adNetwork/loadSeconds: expected seconds, 0 or more"},
        {R"({"revenueMin":0.5,"revenueMax":0.1})",
         "x: /adNetwork/revenueMax: expected US dollars, at least revenueMin"},
        {R"({"networkName":""})", "x: /adNetwork/networkName: expected a name, not an empty string"},
        {R"({"fill":1})", "/adNetwork/fill"},
        // Finite and bounded: an endless delay or ad stalls the ads with the world paused, and
        // an int cannot count the seconds of a longer one.
        {R"({"initSeconds":"Infinity"})", R"(x: /adNetwork/initSeconds: expected a number, got "Infinity")"},
        {R"({"loadSeconds":"NaN"})", R"(x: /adNetwork/loadSeconds: expected a number, got "NaN")"},
        {R"({"loadSeconds":600.5})", "x: /adNetwork/loadSeconds: expected seconds, 0 or more, at most 600"},
        {R"({"adSeconds":"Infinity"})", R"(x: /adNetwork/adSeconds: expected a number, got "Infinity")"},
        {R"({"adSeconds":3e9})", "x: /adNetwork/adSeconds: expected seconds, more than 0, at most 600"},
        {R"({"adSeconds":1e38})", "x: /adNetwork/adSeconds: expected seconds, more than 0, at most 600"},
        {R"({"revenueMax":"Infinity"})", R"(x: /adNetwork/revenueMax: expected a number, got "Infinity")"},
        {R"({"revenueMax":1000.5})",
         "x: /adNetwork/revenueMax: expected US dollars, at least revenueMin, at most 1000"},
        {R"({"revenueMin":2000,"revenueMax":3000})",
         "x: /adNetwork/revenueMin: expected US dollars, 0 or more, at most 1000"},
        {R"({"adSeconds":10,"adSeconds":20})",
         "x: /adNetwork/adSeconds: this member appears twice in one object; only the last would be used"},
    };
    for (const Row& row : rows) {
        // The lambda delays the call, so that the matcher itself can run it and catch what it
        // throws.
        EXPECT_THAT([&] { SdkConfig::Parse(with(row.network), "x"); },
                    ::testing::ThrowsMessage<std::runtime_error>(HasSubstr(row.message)))
            << row.network;
    }
}

TEST(SdkConfig, AMissingFileOrNoInstalledConfigurationSaysWhatIsMissing) {
    EXPECT_THAT([] { SdkConfig::Load("no/such/sdk-config.json"); },
                ::testing::ThrowsMessage<std::runtime_error>(HasSubstr("no/such/sdk-config.json")));
    // Holds only while no earlier test in this process has left an instance installed.
    ASSERT_FALSE(SdkConfig::HasInstance());
    // Asking for an instance before one is set is a logic_error, unlike the runtime_error for a
    // bad file or text.
    EXPECT_THAT([] { SdkConfig::Instance(); },
                ::testing::ThrowsMessage<std::logic_error>(HasSubstr("SdkConfig::SetInstance")));
}

}  // namespace
