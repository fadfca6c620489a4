/*
 * Checks a table that finds functions by name, for calls whose name is put together at run time.
 * Call runs the function and tells whether there was one, Has only asks, and Find hands out the
 * function so that its result can be used. A missing name is reported through the engine log,
 * which the tests read by standing in as its sink.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/OperationTable.h"
#include "engine/Log.h"

namespace {
/// Collects the lines of the engine log while it lives.
struct LogCapture {
    std::vector<std::string> lines;
    LogCapture() {
        // The sink holds this object's address, so the capture must stay where it was made until
        // its destructor takes the sink away.
        engine::Log::SetSink([this](engine::LogLevel, std::string_view line) { lines.emplace_back(line); });
    }
    ~LogCapture() { engine::Log::SetSink(nullptr); }
    int Count(const std::string& line) const { return static_cast<int>(std::count(lines.begin(), lines.end(), line)); }
};
}  // namespace

TEST(OperationTable, CallsByNameAndReportsUnknownNamesOnce) {
    core::OperationTable<void(int)> table;
    std::vector<std::string> calls;
    // Each function keeps its own copy of n; by reference they would all refer to a loop variable
    // that is gone when they are called.
    for (int n = 1; n <= 3; ++n)
        table.Add("DropEquip_" + std::to_string(n),
                  [&calls, n](int level) { calls.push_back(std::to_string(n) + "@" + std::to_string(level)); });

    LogCapture log;
    EXPECT_TRUE(table.Call("DropEquip_" + std::to_string(2), 40));
    EXPECT_TRUE(table.Has("DropEquip_3"));
    EXPECT_FALSE(table.Has("DropEquip_4"));
    EXPECT_FALSE(table.Call("DropEquip_4", 1));
    EXPECT_FALSE(table.Call("DropEquip_4", 1));
    EXPECT_EQ(calls, std::vector<std::string>{"2@40"});
    // Two calls failed on this name, yet one line was written.
    EXPECT_EQ(log.Count("no operation named DropEquip_4"), 1);

    // Adding under a name already in use replaces the function, so the last one added is called.
    table.Add("DropEquip_2", [&calls](int) { calls.push_back("replaced"); });
    table.Add("Empty", nullptr);
    EXPECT_TRUE(table.Call("DropEquip_2", 0));
    EXPECT_FALSE(table.Call("Empty", 0)) << "an empty operation counts as missing";
    EXPECT_EQ(calls.back(), "replaced");
}

TEST(OperationTable, FindGivesTheResult) {
    core::OperationTable<int(int, int)> table;
    table.Add("Add", [](int a, int b) { return a + b; });
    const auto* add = table.Find("Add");
    ASSERT_NE(add, nullptr);
    EXPECT_EQ((*add)(2, 3), 5);
    EXPECT_EQ(table.Find("Sub"), nullptr);
}
