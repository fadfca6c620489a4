/*
 * Keeps named JSON sections in one document, loaded from a file and written back when a section
 * changes. Load's result is moved into the engine by Install, and Current then returns that
 * service. Settings from an empty folder path or from FromRecord have no file_, so Store changes
 * memory only.
 */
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

nlohmann::json Settings::ForRecord() const {
    return {{"document", document_}, {"problem", problem_}, {"keptAs", keptAs_}};
}

Settings Settings::FromRecord(const nlohmann::json& kept) {
    Settings settings;
    if (!kept.is_object()) return settings;
    auto text = [&kept](const char* key) {
        auto it = kept.find(key);
        return it != kept.end() && it->is_string() ? it->get<std::string>() : std::string();
    };
    // Anything but an object is passed over, so document_ stays the object that Store needs to
    // index by name.
    if (auto it = kept.find("document"); it != kept.end() && it->is_object()) settings.document_ = *it;
    settings.problem_ = text("problem");
    settings.keptAs_ = text("keptAs");
    settings.noticePending_ = !settings.problem_.empty();
    return settings;
}

void Settings::Install(engine::Engine& e, Settings settings) { e.Service<Settings>() = std::move(settings); }

Settings& Settings::Current() { return engine::Engine::Current().Service<Settings>(); }

const nlohmann::json& Settings::Section(std::string_view name) const {
    // Static because the caller gets a reference, which must outlive this call.
    static const nlohmann::json none;
    auto it = document_.find(name);
    return it == document_.end() ? none : *it;
}

bool Settings::Store(std::string_view name, nlohmann::json value) {
    // Indexing adds a null entry for a missing section, so storing null there counts as unchanged.
    nlohmann::json& slot = document_[std::string(name)];
    if (slot == value) return true;
    slot = std::move(value);
    // The new value is already in document_ here, so the failures below lose the write but not the
    // setting.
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
