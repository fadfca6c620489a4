/*
 * Answers application-wide questions from the current Engine's options and hands quit requests to
 * it.
 */
#include "engine/Application.h"

#include <SDL.h>

#include "engine/Engine.h"
#include "engine/Log.h"

namespace engine {

SystemLanguage Application::systemLanguage() { return Engine::Current().options().language; }

const std::string& Application::version() { return Engine::Current().options().version; }

void Application::Quit() { Engine::Current().RequestQuit(); }

bool Application::OpenURL(const std::string& url) {
    // Other modes only log the address and report failure.
    if (Engine::Current().options().mode != EngineMode::Window) {
        Log::Info("not opening " + url + " without a window");
        return false;
    }
    // SDL_OpenURL returns 0 on success, hence the comparison.
    return SDL_OpenURL(url.c_str()) == 0;
}

}  // namespace engine
