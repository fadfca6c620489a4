// The version rule field by field, and what a version document says as a whole; the
// --services address as the command line takes it.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "online/ServicesUrl.h"
#include "online/VersionRule.h"

namespace {

using online::VersionRule;
using Verdict = VersionRule::Verdict;
using nlohmann::json;

TEST(VersionRule, VersionsCompareFieldByFieldAsNumbers) {
    struct Case {
        const char* own;
        const char* required;
        bool meets;
    };
    const Case cases[] = {
        {"1.10.0", "1.9.9", true},                           // not 1100 against 199 by luck: 10 > 9
        {"1.2", "1.1.9", true},                              // not 12 against 119
        {"1.9.9", "1.10.0", false}, {"1.2", "1.2.0", true},  // a missing field is 0
        {"1.2.0", "1.2", true},     {"1.2", "1.2.1", false}, {"2", "1.99.99", true},
        {"0.1.0", "0.1.0", true},   {"007.1", "7.1", true},  // leading zeros are the same number
        {"1.0.10", "1.0.9", true},
    };
    for (const Case& c : cases) {
        const auto own = VersionRule::Parse(c.own);
        const auto required = VersionRule::Parse(c.required);
        // Both results are dereferenced on the next line, so a text that fails to parse ends the
        // whole test here.
        ASSERT_TRUE(own && required) << c.own << " " << c.required;
        EXPECT_EQ(VersionRule::Meets(*own, *required), c.meets) << c.own << " against " << c.required;
    }
}

// Each text breaks the form in one way: an empty field, a letter, a sign, a space or a comma. The
// last one is all digits but ten of them long, one more than the longest field accepted below.
TEST(VersionRule, OnlyDigitsJoinedByDotsAreVersions) {
    for (const char* bad : {"", ".", "1.", ".1", "1..2", "1.x", "v1.2", "1.2 ", "-1.2", "+1", "1,2", "1234567890"})
        EXPECT_FALSE(VersionRule::Parse(bad)) << '"' << bad << '"';
    // Nine digits always fit in 32 bits. The final zero stays a field of its own, so 1.2 and 1.2.0
    // parse to different lists and it is Meets that treats them as equal.
    EXPECT_EQ(*VersionRule::Parse("123456789.0"), (std::vector<std::uint32_t>{123456789, 0}));
}

TEST(VersionRule, AnyOneRequirementOfTheDocumentSuffices) {
    EXPECT_EQ(VersionRule::Judge("1.0.0", json{{"a", "1.0.0"}, {"b", "9.9.9"}}), Verdict::Passes);
    // The requirement that is met now comes second, so a verdict taken from the first entry alone
    // would fail here.
    EXPECT_EQ(VersionRule::Judge("5.0", json{{"a", "9.9.9"}, {"b", "1.0.0"}}), Verdict::Passes);
    // Too old means that no requirement is met: 1.0.0 is below both 1.0.1 and 2.
    EXPECT_EQ(VersionRule::Judge("1.0.0", json{{"a", "1.0.1"}, {"b", "2"}}), Verdict::TooOld);
    EXPECT_EQ(VersionRule::Judge("3.0", json{{"version", 2}}), Verdict::Passes) << "a whole number is a version";
    // Nothing to judge by, or something that is not a version: no verdict either way.
    EXPECT_EQ(VersionRule::Judge("1.0.0", json::object()), Verdict::Unusable);
    // Requirement "a" is met, yet the unreadable "b" spoils the whole document, so judging may not
    // stop at the first match.
    EXPECT_EQ(VersionRule::Judge("1.0.0", json{{"a", "1.0.0"}, {"b", "soon"}}), Verdict::Unusable);
    EXPECT_EQ(VersionRule::Judge("1.0.0", json{{"a", 1.5}}), Verdict::Unusable);
    // An own version that doesn't parse gives no verdict either, rather than counting as too old.
    EXPECT_EQ(VersionRule::Judge("dev", json{{"a", "1.0"}}), Verdict::Unusable);
}

TEST(ServicesUrl, OnlyAHostAndAPortAreTaken) {
    // Each address is paired with its normal form: a closing slash is dropped, and https without a
    // port gets 443.
    const std::pair<const char*, const char*> good[] = {
        {"http://127.0.0.1:8470", "http://127.0.0.1:8470"},
        {"http://play.example.com:80/", "http://play.example.com:80"},
        {"https://play.example.com", "https://play.example.com:443"},
        {"https://[::1]:9000", "https://[::1]:9000"},
    };
    for (const auto& [text, base] : good) {
        std::string error;
        const auto url = online::ServicesUrl::Parse(text, error);
        ASSERT_TRUE(url) << text << ": " << error;
        EXPECT_EQ(url->base(), base);
        EXPECT_EQ(url->key(), base);
    }
    for (const char* bad : {"", "ftp://x:1", "http://x", "http://:80", "http://x:0", "http://x:65536", "http://x:80/path",
                            "http://user:pw@x:80", "http://x:80?a=1", "http://x y:80", "https://[::1", "http://x:8a"}) {
        // A fresh string for each address, so a message left by an earlier one can't satisfy the
        // check below.
        std::string error;
        EXPECT_FALSE(online::ServicesUrl::Parse(bad, error)) << bad;
        EXPECT_FALSE(error.empty()) << bad;
    }
    EXPECT_TRUE(online::ServicesUrl::Embedded().embedded());
    EXPECT_EQ(online::ServicesUrl::Embedded().key(), "embedded");
}

}  // namespace
