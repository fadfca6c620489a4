/*
 * Fills its own text label once, at start, from the reports that the EarlierReports service holds,
 * and blanks it when there are none.
 */
#include "flow/FaultNotice.h"

#include "core/LocalText.h"
#include "engine/Engine.h"
#include "engine/ui/Text.h"
#include "flow/PlayRecording.h"

namespace flow {

void FaultNotice::Start() {
    auto* label = GetComponent<engine::ui::Text>();
    if (!label) return;
    const std::vector<PlayRecording::Unannounced>& reports = engine::Engine::Current().Service<EarlierReports>().reports;
    if (reports.empty()) {
        label->text.clear();
        return;
    }
    // Only the last report's folder is spelled out; the others are just counted.
    const std::string folder = reports.back().folder.string();
    const core::LocalText text{
        "지난 게임에서 문제가 생겨 버그 리포트를 남겼습니다 (어디에도 보내지 않았습니다):\n" + folder,
        "Something went wrong in an earlier game; a bug report was kept (nothing was sent anywhere):\n" + folder};
    label->text = text.Get();
    // The count leaves out the report already named: three reports add " and 2 more".
    if (reports.size() > 1)
        label->text += core::LocalText{" 외 " + std::to_string(reports.size() - 1) + "개",
                                       " and " + std::to_string(reports.size() - 1) + " more"}
                           .Get();
}

}  // namespace flow
