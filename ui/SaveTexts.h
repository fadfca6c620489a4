#pragma once
// Every text the game shows about its save going wrong, in Korean and English: the headings
// and advice of the save-problem screen, the lasting warning on the game screen when saving
// fails, the quit question's line, the message at exit, and how a backup copy is named.
// Screens pick from here; only this table holds the words.
#include <chrono>
#include <filesystem>
#include <string>

#include "core/LocalText.h"
#include "persistence/SaveSummary.h"
#include "platform/StoreFault.h"

namespace ui {

class SaveTexts {
public:
    /// The cause in a few words, to follow "because" ("the disk is full").
    static core::LocalText Reason(platform::StoreFault fault);
    /// The save-problem screen's heading for a save that cannot be opened.
    static core::LocalText Heading(platform::StoreFault fault);
    /// What the player can do, on the save-problem screen. `canRestore`: a backup or a key
    /// copy is offered; `canStartNew`: a new save is offered instead.
    static core::LocalText Advice(platform::StoreFault fault, bool canRestore, bool canStartNew);
    /// Added to the advice when the chosen copy holds no character although another does.
    static core::LocalText NoCharacterWarning();
    /// "File: <path>" and "Folder: <path>" lines of the details.
    static core::LocalText Details(const std::filesystem::path& file, const std::filesystem::path& folder);
    /// One offered copy: its time and what it holds ("2024-05-01 14:03 · 1 character (Lv 2)").
    static core::LocalText Copy(const persistence::SaveCopy& copy);

    /// Labels of the save-problem screen's buttons.
    static core::LocalText RestoreBackupLabel();
    static core::LocalText RestoreKeyLabel();
    static core::LocalText StartNewLabel();
    static core::LocalText QuitLabel();

    /// The lasting warning on the game screen while saving fails.
    static core::LocalText Warning(platform::StoreFault fault);
    /// The quit question's line while progress waits unsaved.
    static core::LocalText QuitWarning(platform::StoreFault fault);
    /// The line at exit when progress since `since` could not be saved.
    static core::LocalText LostAtExit(platform::StoreFault fault, std::chrono::system_clock::time_point since);
};

}  // namespace ui
