#pragma once
// The boy and girl pictures of the character, drawn in code: a small adventurer facing
// right, 64 x 80 pixels (0.64 x 0.8 world units), feet at the bottom edge.
#include <string>

#include "engine/assets/Image.h"

namespace engine {
class AssetRegistry;
}

namespace art {

class PlayerArt {
public:
    /// Registers "Player/Player_B" (boy), "Player/Player_G" (girl) and their poses, and the
    /// dash trail's afterimages "Material/Dash_B" and "Material/Dash_G".
    static void Register(engine::AssetRegistry& assets);

    /// Pose names: "Player/Player_B_<pose>" and "Player/Player_G_<pose>" are registered.
    static constexpr const char* kPoseNames[] = {"idle",     "walk_0",   "walk_1",   "jump",   "dash",
                                                 "attack_0", "attack_1", "attack_2", "fallen", "cast"};

    static engine::Image Boy();
    static engine::Image Girl();
    /// The boy (`boy`) or girl in `pose` (the standing picture for an unknown name).
    static engine::Image Posed(bool boy, const std::string& pose);
    /// The dash pose as a pale, glowing silhouette (pale blue for the boy, pink for the
    /// girl), for the trail left behind by a dash.
    static engine::Image Afterimage(bool boy);
};

}  // namespace art
