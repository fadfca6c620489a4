// The interface's component types under the names content files use for them.
#include "engine/content/BuiltinComponents.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/FocusScope.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/PauseWhileShown.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace engine {

// Each string is independent of its class name: content files refer to the string, so changing one
// here breaks the files that use it, while a class can be renamed without touching them. A new
// interface component needs its own line here, with a name not yet taken, before content can ask
// for it by name.
void RegisterUiComponents(ComponentRegistry& registry) {
    registry.Register<ui::Canvas>("Canvas");
    registry.Register<ui::RectTransform>("RectTransform");
    registry.Register<ui::Image>("Image");
    registry.Register<ui::Text>("Text");
    registry.Register<ui::Button>("Button");
    registry.Register<ui::Toggle>("Toggle");
    registry.Register<ui::Slider>("Slider");
    registry.Register<ui::InputField>("InputField");
    registry.Register<ui::ScrollRect>("ScrollRect");
    registry.Register<ui::CanvasGroup>("CanvasGroup");
    registry.Register<ui::GridLayout>("GridLayout");
    registry.Register<ui::FocusScope>("FocusScope");
    registry.Register<ui::PauseWhileShown>("PauseWhileShown");
}

}  // namespace engine
