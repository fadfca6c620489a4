// The setting of the clock's servers (entries, the command-line text, settings.json) and a
// run's clock set up from it: the game's own listener started on loopback and asked first,
// so the clock reads the time on a machine with no network.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "SaveOnDisk.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "online/ClockService.h"
#include "online/TimeServer.h"
#include "online/TimeServerAddress.h"
#include "online/TimeServerList.h"

namespace {

using namespace std::chrono_literals;
using online::TimeServerAddress;
using online::TimeServerList;

// Parse returns an address, or nothing and an error text. A missing port becomes 13, while a port
// that is written but empty, out of range or followed by other characters is refused instead of
// falling back to 13.
TEST(TimeServerAddress, ReadsHostsAndPortsAndSaysWhatIsWrong) {
    // A null host marks a row that must be refused. Only a part of the error is compared, so the
    // rest of its wording can change without touching the table.
    struct Case {
        const char* text;
        const char* host;  ///< null when refused
        int port;
        const char* error;  ///< part of the error when refused
    };
    const Case cases[] = {
        {"time.example.org", "time.example.org", 13, nullptr},
        {"127.0.0.1:40123", "127.0.0.1", 40123, nullptr},
        {"[::1]:1313", "::1", 1313, nullptr},
        {"[::1]", "::1", 13, nullptr},
        {"my_host-2.lan:65535", "my_host-2.lan", 65535, nullptr},
        {"", nullptr, 0, "no host name"},
        {":13", nullptr, 0, "no host name"},
        {"host:0", nullptr, 0, "1 to 65535"},
        {"host:65536", nullptr, 0, "1 to 65535"},
        {"host:", nullptr, 0, "1 to 65535"},
        {"host:1x", nullptr, 0, "1 to 65535"},
        {"::1", nullptr, 0, "brackets"},
        {"[::1", nullptr, 0, "closing ]"},
        {"[::1]13", nullptr, 0, "only :port"},
        {"[evil]", nullptr, 0, "not an IPv6"},
        {"two words", nullptr, 0, "only letters"},
        {"host;rm -rf", nullptr, 0, "only letters"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::string error;
        const auto got = TimeServerAddress::Parse(c.text, error);
        if (c.host) {
            ASSERT_TRUE(got) << error;
            EXPECT_EQ(got->host, c.host);
            EXPECT_EQ(got->port, c.port);
            // The host is kept without its brackets, so ToString has to put them back for IPv6: a
            // bare "::1" is refused by the table above and would not survive the round trip.
            EXPECT_EQ(TimeServerAddress::Parse(got->ToString(), error), got);
        } else {
            EXPECT_FALSE(got);
            EXPECT_NE(error.find(c.error), std::string::npos) << error;
        }
    }
    std::string error;
    // The letter itself is allowed in a name, so it is the length of 254 that gets this one
    // refused.
    EXPECT_FALSE(TimeServerAddress::Parse(std::string(254, 'a'), error));
}

// Text and JSON must lead to the same list, in the order written. An entry "local" sets the flag
// and leaves the address empty, because the address of the game's own server is not known until it
// listens.
TEST(TimeServerList, ReadsTheCommandLineTextAndJson) {
    std::string error;
    // The spaces around the first entry and before the second are deliberate: they are trimmed,
    // not taken as part of a host name.
    const auto text = TimeServerList::FromText(" time.example.org , local,10.0.0.2:1313", error);
    ASSERT_TRUE(text) << error;
    const TimeServerList expected{{{false, {"time.example.org", 13}}, {true, {}}, {false, {"10.0.0.2", 1313}}}};
    EXPECT_EQ(*text, expected);
    EXPECT_EQ(TimeServerList::FromJson(nlohmann::json{"time.example.org", "local", "10.0.0.2:1313"}, error), expected);

    // One bad entry refuses the whole list: "a,b:99999" does not come back as just "a".
    for (const char* bad : {"", "a,,b", "a,b:99999"}) EXPECT_FALSE(TimeServerList::FromText(bad, error)) << bad;
    // nlohmann reads {"a", 13} as an array of two values and {{"servers", "a"}} as an object, so
    // the rows are an empty array, a bare string, an array with a number in it and an object.
    for (const nlohmann::json& bad :
         {nlohmann::json::array(), nlohmann::json("local"), nlohmann::json{"a", 13}, nlohmann::json{{"servers", "a"}}})
        EXPECT_FALSE(TimeServerList::FromJson(bad, error)) << bad.dump();
    // Every entry is valid by itself, so the refusal can come only from there being 65 of them.
    nlohmann::json tooMany = nlohmann::json::array();
    for (int i = 0; i < 65; ++i) tooMany.push_back("local");
    EXPECT_FALSE(TimeServerList::FromJson(tooMany, error));
}

// Gives each test its own engine and a temporary data folder, where settings.json is written
// before the clock is installed or the list is read.
class ClockSettingsTest : public ::testing::Test {
protected:
    engine::Engine engine{engine::EngineOptions{}};
    SaveOnDisk folder{"quorvale-clock"};

    // The stream is a temporary, closed at the end of the statement, so the text is on disk before
    // the next read. Opening it also empties the file, so no earlier settings remain.
    void WriteSettings(const std::string& text) { std::ofstream(folder.dir() / "settings.json") << text; }
    TimeServerList FromSettings(std::string& problem) { return TimeServerList::FromSettings(folder.dir(), problem); }
};

// A missing file or a missing key is normal and gives the default list without a problem. A file
// that is there but cannot be used gives the same list and a problem that names settings.json.
TEST_F(ClockSettingsTest, TheSettingsFileSetsTheListAndABadOneFallsBackToTheGamesOwnServer) {
    std::string problem;
    EXPECT_EQ(FromSettings(problem), TimeServerList::Default());  // no file
    EXPECT_EQ(problem, "");
    WriteSettings(R"({"language": "ko"})");
    EXPECT_EQ(FromSettings(problem), TimeServerList::Default());  // no key
    EXPECT_EQ(problem, "");
    WriteSettings(R"({"timeServers": ["time.example.org", "local"]})");
    EXPECT_EQ(FromSettings(problem).entries.size(), 2u);
    EXPECT_EQ(problem, "");

    // In turn: an entry that is no host name, a string where an array belongs, a root that is not
    // an object, and text that is not JSON.
    for (const char* bad : {"{\"timeServers\": [\"a b\"]}", "{\"timeServers\": \"local\"}", "[1, 2]", "{not json"}) {
        SCOPED_TRACE(bad);
        WriteSettings(bad);
        // The text of the row before also names settings.json and would let this row pass without
        // reporting anything.
        problem.clear();
        EXPECT_EQ(FromSettings(problem), TimeServerList::Default());
        EXPECT_NE(problem.find("settings.json"), std::string::npos) << problem;
    }
}

TEST_F(ClockSettingsTest, ARunAsksTheGamesOwnListenerOnLoopbackFirst) {
    WriteSettings(R"({"timeServers": ["local", "time.example.org:1313"]})");
    // With nullopt there is no list from the command line, so the one in settings.json decides.
    online::ClockService::Install(engine, folder.dir(), std::nullopt);
    online::ClockService* setup = online::ClockService::Current();
    ASSERT_TRUE(setup);
    ASSERT_TRUE(setup->localRunning());
    const TimeServerAddress local = setup->localAddress();
    EXPECT_EQ(local.host, "127.0.0.1");
    EXPECT_NE(local.port, 0);
    // The "local" entry has been replaced by the address the listener really got, and the order of
    // the file is kept.
    EXPECT_EQ(setup->servers(), (std::vector<TimeServerAddress>{local, {"time.example.org", 1313}}));

    // The clock of the scene takes the run's servers when it wakes and reads the time at once.
    engine::GameObject* object = engine::GameObject::Create("Always");
    online::TimeServer* clock = object->AddComponent<online::TimeServer>();
    EXPECT_EQ(clock->serverUrl, setup->servers());
    ASSERT_TRUE(clock->WaitForAttempts(1, 10s));
    EXPECT_TRUE(clock->verified()) << clock->lastError();
    EXPECT_EQ(clock->networklistCount(), 0);

    // Pulled, the listener refuses; started again, it answers on the same port.
    setup->StopLocal();
    clock->RunAttempts(1);
    EXPECT_EQ(clock->networkCount(), 1);
    std::string error;
    ASSERT_TRUE(setup->StartLocal(error)) << error;
    // The clock took its servers when it woke and is not handed them again here, so a listener on
    // a new port would leave it asking the old one. That is why the next attempt can bring the
    // count from 1 back to 0.
    EXPECT_EQ(setup->localAddress(), local);
    clock->RunAttempts(1);
    EXPECT_EQ(clock->networkCount(), 0);
}

// The two lists differ so that the winner shows: the file's "local" would start the listener,
// while the command line's single address does not and gets port 13 filled in. No clock component
// is created, so the address is only compared.
TEST_F(ClockSettingsTest, TheCommandLineWinsOverTheSettingsFile) {
    WriteSettings(R"({"timeServers": ["local"]})");
    std::string error;
    online::ClockService::Install(engine, folder.dir(), TimeServerList::FromText("10.1.2.3", error));
    EXPECT_FALSE(online::ClockService::Current()->localRunning());
    EXPECT_EQ(online::ClockService::Current()->servers(), (std::vector<TimeServerAddress>{{"10.1.2.3", 13}}));
}

}  // namespace
