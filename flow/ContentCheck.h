#pragma once
// The content check behind `quorvale --check-content`: builds every scene, every map file
// and the prefabs the game builds in code, and reads every table, without running any of
// it. Every problem the loaders report (a value of the wrong type, an unknown key, a link
// or a name that names nothing) is a finding, with its file and JSON path.
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Engine;
}

namespace flow {

class ContentCheck {
public:
    /// A headless engine of its own with the whole game registered and no save opened,
    /// reading the content of `contentDir` (empty: the source tree's).
    explicit ContentCheck(const std::filesystem::path& contentDir = {});
    ~ContentCheck();
    ContentCheck(const ContentCheck&) = delete;
    ContentCheck& operator=(const ContentCheck&) = delete;

    /// Builds the scene file `file` (under content/, or an absolute path) without running it.
    void CheckScene(const std::string& file);
    /// Builds the object file `file` (a map, a prefab) on its own.
    void CheckObject(const std::string& file);
    /// Everything: the game's scenes, content/maps/*.json, the prefabs the game builds in
    /// code, the monster kinds, the item catalogue and every animation set file.
    void CheckAll();

    /// What was found so far, one line each ("file: /json/path: problem").
    const std::vector<std::string>& findings() const { return findings_; }
    /// Files and tables looked at so far.
    int checked() const { return checked_; }

private:
    void Build(const std::string& label, std::function<void()> build);

    std::vector<std::string> findings_;
    std::unique_ptr<engine::Engine> engine_;
    int checked_ = 0;
    int builds_ = 0;
};

/// Runs the whole check (each finding goes to the log as it is found), writes a summary to
/// `out` and returns the exit code: 0 when nothing was found, 1 otherwise.
int RunContentCheck(std::ostream& out, const std::filesystem::path& contentDir = {});

}  // namespace flow
