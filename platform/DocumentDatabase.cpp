#include "platform/DocumentDatabase.h"

#include <utility>

namespace platform {
namespace {
constexpr const char* kTimestampKey = "$serverTimestamp";
}

nlohmann::json DocumentDatabase::ServerTimestamp() {
    return nlohmann::json{{kTimestampKey, true}};
}

bool DocumentDatabase::IsServerTimestamp(const nlohmann::json& value) {
    return value.is_object() && value.size() == 1 && value.contains(kTimestampKey) && value[kTimestampKey] == true;
}

DocumentDatabase::~DocumentDatabase() = default;

int DocumentDatabase::RunCompletions() {
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard lock(mutex_);
        batch.swap(ready_);
    }
    // Completions may issue new requests; those land in ready_ for the next frame.
    for (auto& completion : batch) {
        if (completion) completion();
    }
    return static_cast<int>(batch.size());
}

void DocumentDatabase::Complete(std::function<void()> completion) {
    std::lock_guard lock(mutex_);
    ready_.push_back(std::move(completion));
}

}  // namespace platform
