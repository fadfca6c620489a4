#pragma once
// Small steps the reward boards share when they update their pictures: set a text, show or
// hide an object, reach a button, enable a claim control with its greyed look. Each takes
// a possibly missing object and then does nothing, so a board with a part left out of its
// content still runs.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"

namespace engine {
class GameObject;
namespace ui {
class Button;
}
}  // namespace engine

namespace economy::BoardUi {

/// The claim buttons' tint while they cannot be used: grey (150, 150, 150).
inline constexpr engine::Color kGrey{150.0f / 255.0f, 150.0f / 255.0f, 150.0f / 255.0f, 1.0f};
/// Status lines: plain, and while they wait for the trusted clock.
inline constexpr engine::Color kPlainText = engine::Color::Bytes(240, 243, 248, 255);
inline constexpr engine::Color kWarningText = engine::Color::Bytes(242, 163, 58, 255);

/// `title` with "{0}" replaced by `value` with thousands separators.
std::string WithValue(std::string title, std::int64_t value);

/// The text of the object's Text component.
void SetText(engine::GameObject* object, std::string text);
/// Shows or hides the object.
void SetShown(engine::GameObject* object, bool shown);
/// The object's button, or null.
engine::ui::Button* ButtonOf(engine::GameObject* object);
/// Enables the button (white) or disables it (grey), as the quest and achievement rows do.
void SetClaimable(engine::ui::Button* button, bool claimable);
/// The child at `path` under `root`, hidden ones included; null when either is missing.
engine::GameObject* Child(engine::GameObject* root, std::string_view path);
/// Sets the fill of the object's Image to `fraction` (clamped to [0, 1]).
void SetFill(engine::GameObject* object, float fraction);
/// The colour of the object's Text.
void SetTextColor(engine::GameObject* object, engine::Color color);
/// The rows of a board: the children of `container` named `prefix` + "_0" ... + "_<count-1>".
/// Rows the content leaves out are copied from the child `templateName` (which stays
/// hidden as the pattern); the rows come back in number order, shown.
std::vector<engine::GameObject*> Rows(engine::GameObject* container, std::string_view templateName,
                                      std::string_view prefix, int count);

}  // namespace economy::BoardUi
