#include "server/Storage.h"

namespace server {

Storage::~Storage() = default;

}  // namespace server
