#pragma once
// The screen shown instead of the title when the save cannot be used: it says what is wrong
// in plain words and, for a damaged save with good backups, offers to put the newest good
// copy in place. Nothing is replaced unless the player chooses it; quitting leaves every
// file as it was.
#include <filesystem>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "platform/PreferenceStore.h"

namespace flow {

class StoreProblem : public engine::ComponentOf<StoreProblem> {
public:
    /// What the screen needs to know, handed over by the start-up when it shows the screen.
    struct Problem {
        platform::StoreOpenStatus status = platform::StoreOpenStatus::Unopenable;
        std::string message;
        std::vector<std::filesystem::path> backups;
        std::filesystem::path dataDir;
        std::string nextScene;
    };

    void Start() override;
    void OnDestroy() override;

    /// Fills the texts and arms the buttons for `problem`.
    void Show(Problem problem);
    /// Restores the newest good copy and continues to the next scene; on failure the screen
    /// explains that instead.
    void Restore();
    void Quit();

    /// True while the run has no usable save (the game then ends with exit code 3).
    static bool Unresolved();

private:
    void SetText(const char* objectName, const std::string& text);
    void Refresh();

    Problem problem_;
    int restoreListener_ = 0;
    int quitListener_ = 0;
};

}  // namespace flow
