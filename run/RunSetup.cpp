/*
 * Makes the two run components known to the engine under the names that content files use.
 */
#include "run/RunSetup.h"

#include "engine/Engine.h"
#include "engine/content/ComponentRegistry.h"
#include "run/DailyCheck.h"
#include "run/GameManager.h"

namespace run {

void RegisterRun(engine::Engine& e) {
    e.components().Register<GameManager>("GameManager");
    e.components().Register<DailyCheck>("DailyCheck");
}

}  // namespace run
