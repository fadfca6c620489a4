#pragma once
// The screen shown instead of the title when the save cannot be used: it names the cause
// and the file in the player's language, says what to do, and offers what can mend it: a
// good backup (each offered copy named with its time and what it holds, the newest one with
// a character chosen first), the key copy when the key file is at fault, or a new save when
// a missing save has no copy left. Nothing is replaced unless the player chooses it;
// quitting leaves every file as it was.
#include <filesystem>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "persistence/SaveSummary.h"
#include "platform/PreferenceStore.h"

namespace engine {
class StateDump;
}

namespace flow {

class StoreProblem : public engine::ComponentOf<StoreProblem> {
public:
    /// What the screen needs to know, handed over by the start-up when it shows the screen.
    struct Problem {
        platform::StoreOpenStatus status = platform::StoreOpenStatus::Unopenable;
        platform::StoreFault fault = platform::StoreFault::IoError;
        std::string message;  ///< the store's English explanation (logged)
        std::filesystem::path file;
        std::vector<std::filesystem::path> backups;
        std::filesystem::path keyCopy;
        bool mayStartNew = false;
        std::filesystem::path dataDir;
        std::string nextScene;

        /// The problem an open or restore of the save in `dataDir` reported.
        static Problem From(const platform::PreferenceStore::OpenResult& result, std::filesystem::path dataDir,
                            std::string nextScene);
    };

    /// Rows of offered copies the screen has ("Copy_0" ...).
    static constexpr int kCopyRows = 4;

    void Start() override;

    /// Fills the texts and arms the buttons for `problem`.
    void Show(Problem problem);
    /// Chooses offered copy `index` (newest first) for Restore.
    void Select(int index);
    /// Puts the chosen copy (or the key copy) in place and continues to the next scene; on
    /// failure the screen explains that instead.
    void Restore();
    /// Makes a new save in place of a missing one that has no copy, and continues.
    void StartNew();
    void Quit();

    /// True while the run has no usable save (the game then ends with exit code 3).
    static bool Unresolved();
    /// The dump section "storeProblem": the screen's fault, texts, copies and choices.
    static void AddSection(engine::StateDump& dump);

private:
    bool StoreAtFault() const { return problem_.status == platform::StoreOpenStatus::Corrupt; }
    bool CanRestore() const { return StoreAtFault() ? !copies_.empty() : !problem_.keyCopy.empty(); }
    void SetText(const char* objectName, const std::string& text);
    void Refresh();
    void Continue(platform::PreferenceStore::OpenResult opened, const std::string& what);

    Problem problem_;
    std::vector<persistence::SaveCopy> copies_;
    int selected_ = 0;
};

}  // namespace flow
