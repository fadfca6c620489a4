#pragma once
// The start-up and scene-flow sections of the automation state dump:
//   "map", "eventMap"  the record's map and the special stage in progress
//   "gameManager"      every field of GameManager
//   "title"            the title screen: title shown, start control, panels, slot labels
//   "loading"          the loading screen: background index, bar, text
//   "fade"             the overlay: fadeAway, alpha, whether it catches touches, arrival point
//   "stateHash"        the golden hash of every other section (engine::StateHash)
// and, in development mode, two setters that prepare a scenario:
//   set store.<key> VALUE       writes one value to the save store and commits it
//   set active.<name> true|false shows or hides a scene object (hidden ones included)
//   set eventMap N               sets the special stage in progress
namespace engine {
class StateDump;
}

namespace flow {

/// Adds the sections and setters above to `dump`.
void AddFlowSections(engine::StateDump& dump);

}  // namespace flow
