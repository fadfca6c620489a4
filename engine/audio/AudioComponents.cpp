// Registers the audio components under the names content files use.
#include "engine/audio/AudioSource.h"
#include "engine/content/BuiltinComponents.h"
#include "engine/content/ComponentRegistry.h"

namespace engine {

void RegisterAudioComponents(ComponentRegistry& registry) { registry.Register<AudioSource>("AudioSource"); }

}  // namespace engine
