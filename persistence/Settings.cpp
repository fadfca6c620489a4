#include "persistence/Settings.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "platform/SettingsFile.h"

namespace persistence {

Settings Settings::Load(const std::filesystem::path& dataDir) {
    Settings settings;
    if (dataDir.empty()) return settings;
    settings.file_ = dataDir / kFileName;
    platform::SettingsFile::Loaded loaded = platform::SettingsFile::Load(settings.file_);
    settings.document_ = std::move(loaded.document);
    settings.problem_ = std::move(loaded.problem);
    settings.keptAs_ = loaded.keptAs.filename().string();
    settings.readOnly_ = loaded.unreadable;
    settings.noticePending_ = !settings.problem_.empty();
    if (!settings.problem_.empty()) engine::Log::Warning("settings: " + settings.problem_ + "; the defaults are used");
    return settings;
}

void Settings::Install(engine::Engine& e, Settings settings) { e.Service<Settings>() = std::move(settings); }

Settings& Settings::Current() { return engine::Engine::Current().Service<Settings>(); }

const nlohmann::json& Settings::Section(std::string_view name) const {
    static const nlohmann::json none;
    auto it = document_.find(name);
    return it == document_.end() ? none : *it;
}

bool Settings::Store(std::string_view name, nlohmann::json value) {
    nlohmann::json& slot = document_[std::string(name)];
    if (slot == value) return true;
    slot = std::move(value);
    if (file_.empty()) return true;
    if (readOnly_) {
        engine::Log::Info("settings: " + file_.string() + " cannot be read, so it is not written over");
        return false;
    }
    if (std::optional<std::string> error = platform::SettingsFile::Save(file_, document_)) {
        engine::Log::Warning("settings: " + *error);
        return false;
    }
    return true;
}

bool Settings::TakeNotice() {
    const bool pending = noticePending_;
    noticePending_ = false;
    return pending;
}

}  // namespace persistence
