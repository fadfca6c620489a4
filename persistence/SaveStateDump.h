#pragma once
// The save's sections of the automation state dump: "record" (every field of the
// character record under its own name, masked fields as their plain values) and "items"
// (each item record of the list with its stored text). In development mode `set
// record.<field> VALUE` and `set record.<field>[i] VALUE` change a field in memory only;
// saving stays the game's own business.
namespace engine {
class StateDump;
}

namespace persistence {

/// Adds the "record" and "items" sections and the "record." setter to `dump`.
void AddSaveSections(engine::StateDump& dump);

}  // namespace persistence
