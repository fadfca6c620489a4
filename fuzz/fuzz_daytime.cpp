// Fuzz target: whatever a time server sends, and whatever a player writes as the list of
// time servers, is read into a time or a server list, or refused with a reason, never a crash;
// a time read always prints and reads back the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "online/DaytimeReply.h"
#include "online/TimeServerList.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const online::DaytimeReading reading = online::ReadDaytimeReply(text);
    if (reading.time && core::DateTime::Parse(reading.time->ToString()) != reading.time) std::abort();
    std::string error;
    if (auto list = online::TimeServerList::FromText(text, error))
        for (const auto& entry : list->entries)
            if (!entry.local && online::TimeServerAddress::Parse(entry.address.ToString(), error) != entry.address)
                std::abort();
    return 0;
}
