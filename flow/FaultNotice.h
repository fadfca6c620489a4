#pragma once
// The title screen's line about bug reports that earlier plays kept when something went
// wrong (a crash, a failed save, an impossible state): where the newest is, so the player
// can hand it over. Empty when there is none; it never catches a touch.
#include "engine/Component.h"

namespace flow {

class FaultNotice : public engine::ComponentOf<FaultNotice> {
public:
    void Start() override;
};

}  // namespace flow
