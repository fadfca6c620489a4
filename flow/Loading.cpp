/*
 * Drives the loading screen from Start and Update. Start picks the picture, launches the text
 * coroutine and begins the load of "Map" with activation held back; Update then moves the bar each
 * frame and compares it with the load's progress. The shared `async` ties the two together, and
 * Update does nothing without it.
 */
#include "flow/Loading.h"

#include <algorithm>

#include "core/Debug.h"
#include "core/SceneLookup.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/content/ContentReader.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "flow/FadeInOut.h"
#include "persistence/Database.h"

namespace flow {

int Loading::BackgroundIndex(int map) {
    // Integer division drops the map's last two digits: 250 gives 2 - 1 = 1, and 0 gives -1, which
    // the clamp below turns into 0.
    const int index = map / 100 - 1;
    if (index < 0 || index > 9) {
        core::Debug::LogError("map has no region; the first loading picture is shown");
        return std::clamp(index, 0, 9);
    }
    return index;
}

void Loading::Load(const engine::ContentReader& r) {
    r.GetLink("slider", slider);
    r.GetLink("loading_Text", loading_Text);
    r.GetLink("backgroundPanel", backgroundPanel);
    background = r.GetStrings("background");
    if (background.size() != 10) r.Error("background needs ten pictures, one per region");
}


void Loading::Start() {
    const persistence::Database* db = persistence::Database::Instance();
    shown_ = BackgroundIndex(db ? db->map : 0);
    // A picture list that is too short leaves the panel as it is, since the index is checked
    // against the list's real size.
    if (engine::ui::Image* panel = backgroundPanel.Get(); panel && shown_ < static_cast<int>(background.size()))
        panel->sprite = background[static_cast<std::size_t>(shown_)];

    StartCoroutine(LoadingText());

    if (engine::ui::Slider* bar = slider.Get()) bar->SetValue(0.0f);
    async = engine::Engine::Current().scenes().LoadSceneAsync("Map");
    if (async) async->allowSceneActivation = false;
}

engine::Task Loading::LoadingText() {
    static constexpr const char* kSteps[] = {"Loading.", "Loading..", "Loading..."};
    for (int step = 0;; step = (step + 1) % 3) {
        if (engine::ui::Text* text = loading_Text.Get()) text->text = kSteps[step];
        co_await engine::WaitForSeconds{kTextStep};
    }
}

void Loading::Update() {
    if (!async || async->isDone()) return;
    engine::ui::Slider* bar = slider.Get();
    timer += engine::Time::deltaTime();
    if (bar) bar->SetValue(timer);
    // With no slider linked, the capped timer stands in for the bar, so it still reaches exactly 1
    // and the map can still be let in.
    const float value = bar ? bar->value() : std::min(timer, 1.0f);
    if (async->progress() >= 0.9f) {
        // Let the map in once, when the bar is full.
        if (value == 1.0f && !activated_) {
            // Update keeps running until the load is done, so this flag stops the fade from being
            // started again on later frames.
            activated_ = true;
            async->allowSceneActivation = true;
            if (FadeInOut* fade = FadeInOut::Instance()) fade->FadeInPlay();
        }
    } else if (value >= async->progress()) {
        // At progress 0.5, for example, the bar runs for about half a second and then starts again
        // from 0.
        timer = 0.0f;
    }
}

}  // namespace flow
