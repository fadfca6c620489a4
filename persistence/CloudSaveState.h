#pragma once
// The part of the cloud copy's state that the character record obeys. After a cloud save
// has succeeded, the local store is erased and `dontSave` is set until the application
// ends, so nothing is written back into the erased store. The cloud-copy manager owns
// this flag (it sets it); the record only reads it. Kept as an engine service so the
// record and the manager meet without knowing each other, and each engine starts clear.
namespace persistence {

/// Engine service: the save switch of the cloud copy.
class CloudSaveState {
public:
    /// The running engine's state (needs a running engine).
    static CloudSaveState& Current();
    /// True while saves of the character record are switched off (false with no engine).
    static bool SavesOff();

    /// Set once a cloud save succeeded and the local store was erased; never cleared.
    bool dontSave = false;
};

}  // namespace persistence
