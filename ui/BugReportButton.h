#pragma once
// "Save a bug report" on the help page: a click asks the play's recorder for a report (the
// record so far, the log and the state, kept in a folder of the save's `reports/`; nothing
// is sent anywhere), and the line beside the button then says where it went, or why there
// is none.
#include <filesystem>
#include <optional>
#include <string>

#include "engine/Component.h"
#include "engine/content/Link.h"
#include "engine/ui/Text.h"

namespace ui {

class BugReportButton : public engine::ComponentOf<BugReportButton> {
public:
    /// JSON: "status" (link to the text that tells what happened).
    void Load(const engine::ContentReader& reader) override;
    void Awake() override;
    void OnEnable() override;
    /// Tells the outcome once the report is kept (at the end of the frame of the click).
    void Update() override;

    /// Asks for the report, as a click does.
    void Save();

private:
    void Show(const std::string& text);

    engine::Link<engine::ui::Text> status_{"Status"};
    bool waiting_ = false;
    std::optional<std::filesystem::path> before_;  // the play's last report before the click
};

}  // namespace ui
