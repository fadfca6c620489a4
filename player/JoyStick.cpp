#include "player/JoyStick.h"

#include "engine/GameObject.h"
#include "engine/content/ContentReader.h"
#include "engine/ui/RectTransform.h"
#include "player/Player_Move.h"

namespace player {

void JoyStick::Load(const engine::ContentReader& r) { stickPath_ = r.GetString("stick", stickPath_); }

void JoyStick::Awake() {
    if (stickPath_.empty()) return;
    if (engine::GameObject* knob = gameObject().FindChild(stickPath_)) {
        Stick = knob->GetComponent<engine::ui::RectTransform>();
        if (Stick) StickFirstPos = Stick->anchoredPosition;
    }
}

void JoyStick::DragEnd() {
    if (engine::ui::RectTransform* knob = Stick.Get()) knob->anchoredPosition = StickFirstPos;
    JoyVec = {};
    move = false;
    if (Player_Move* moveRequests = Player_Move::Instance()) {
        moveRequests->leftRight = 0;
        moveRequests->upDown = 0;
        moveRequests->up = false;
    }
}

}  // namespace player
