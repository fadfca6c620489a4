#pragma once
// Pictures and sounds of the proving scene, drawn and synthesised in code.
namespace engine {
class AssetRegistry;
}

namespace flow {

void RegisterSandboxAssets(engine::AssetRegistry& assets);

}  // namespace flow
