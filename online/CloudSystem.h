#pragma once
// The start chain's question whether a cloud copy of the player's data waits on the host
// (the document cloud/<uid>): `CloudDataCheck` reads it and sets `cloudData` (when it exists)
// and `cloudCheck`, which FireDatabase consumes. Saving and loading the copy itself, with its
// panel, belong to the cloud copy; until it is there, `DataLoad` only says that a copy waits.
#include <string>

#include "core/Singleton.h"
#include "engine/Component.h"

namespace online {

class CloudSystem : public engine::ComponentOf<CloudSystem>, public core::Singleton<CloudSystem> {
public:
    /// Set when the question has been answered; consumed by the start chain.
    bool cloudCheck = false;
    /// The account id once a cloud copy was found for it.
    std::string cloudData;

    /// Asks whether the account has a cloud copy. Outside development mode it needs a
    /// signed-in account, otherwise it does nothing.
    void CloudDataCheck();
    /// Loads the waiting cloud copy into the save. The hook of the cloud copy: for now it
    /// only reports the copy, which stays on the host untouched.
    void DataLoad();
};

}  // namespace online
