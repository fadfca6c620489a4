/*
 * Retries a failed commit of the store from a frame-start hook, with growing pauses. Install
 * registers the hook, which passes the engine's unscaled time to Frame. There a negative nextTry_
 * means that no retry is scheduled, and a store with nothing unsaved or a successful retry resets
 * both timer and pause.
 */
#include "persistence/SaveWatch.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/replay/Recorder.h"
#include "persistence/Prefs.h"

namespace persistence {

void SaveWatch::Install(engine::Engine& e) {
    SaveWatch& watch = e.Service<SaveWatch>();
    // A second call would otherwise add a second hook and run Frame twice a frame.
    if (watch.hooked_) return;
    watch.hooked_ = true;
    e.AddFrameStartHook([&e] { e.Service<SaveWatch>().Frame(e.clock().unscaledTime); });
}

void SaveWatch::Frame(double now) {
    platform::PreferenceStore* store = Prefs::Store();
    if (!store) return;
    store->BackUpNewProgress();
    if (!store->HasUnsavedChanges()) {
        nextTry_ = -1.0;
        pause_ = kFirstPause;
        return;
    }
    if (nextTry_ < 0) {
        // The failure was just seen: the first retry waits one pause.
        nextTry_ = now + pause_;
        if (!reported_ && engine::Engine::HasCurrent()) {
            reported_ = true;
            const auto& failure = store->saveFailure();
            engine::Engine::Current().Service<engine::Recorder>().RequestReport(
                "save", "a save failed: " + (failure ? failure->message : std::string("no reason given")));
        }
        return;
    }
    if (now < nextTry_) return;
    if (store->Retry()) {
        engine::Log::Info("the save works again");
        nextTry_ = -1.0;
        pause_ = kFirstPause;
        return;
    }
    // While retries keep failing, the waits run 1, 2, 4, 8, 16 and then 30 seconds.
    pause_ = std::min(pause_ * 2.0, kLongestPause);
    nextTry_ = now + pause_;
}

}  // namespace persistence
