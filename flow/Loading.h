#pragma once
// The loading screen: shows the background of the region being entered, animates the
// "Loading" text, and builds "Map" in the background. The bar sweeps from 0 and starts
// over whenever it overtakes the real progress; once the map is built the bar fills to the
// end, and only then is the map let in and the fade-in started.
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Coroutine.h"
#include "engine/content/Link.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace engine {
class AsyncOperation;
namespace ui {
class Image;
class Slider;
class Text;
}  // namespace ui
}  // namespace engine

namespace flow {

class Loading : public engine::ComponentOf<Loading> {
public:
    /// Seconds between two steps of the text animation.
    static constexpr float kTextStep = 0.1f;

    /// Background picture index for `map`: region - 1 (map / 100 - 1), kept inside the
    /// ten pictures for numbers with no region (0 before any character exists).
    static int BackgroundIndex(int map);

    /// JSON: "slider", "loading_Text", "backgroundPanel" (links) and "background" (ten
    /// picture names, region 1 first).
    void Load(const engine::ContentReader& reader) override;
    /// Background, text animation, and the load of "Map" with activation held back.
    void Start() override;
    /// The bar rule.
    void Update() override;

    engine::Link<engine::ui::Slider> slider;
    engine::Link<engine::ui::Text> loading_Text;
    /// The bar's running value, seconds.
    float timer = 0.0f;
    std::shared_ptr<engine::AsyncOperation> async;
    std::vector<std::string> background;
    engine::Link<engine::ui::Image> backgroundPanel;

    /// The background picture shown, or -1 before Start.
    int backgroundShown() const { return shown_; }

private:
    engine::Task LoadingText();


    int shown_ = -1;
    bool activated_ = false;
};

}  // namespace flow
