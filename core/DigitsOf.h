#pragma once
// Indexes read from scene object names: many handlers take the number of a button, slot
// or stage from the digits of its object's name with every other character removed.
#include <optional>
#include <string_view>

namespace core {

/// The number formed by the ASCII digits of `name`, every other character dropped:
/// "Button (3)" -> 3, "Slot12" -> 12, "Stage_1_2" -> 12, "Slot007" -> 7. Empty when the name
/// has no digit or the number does not fit a 32-bit int.
std::optional<int> TryDigitsOf(std::string_view name);

/// Like TryDigitsOf, but 0 when the name has no digit or the number is larger than
/// 2,147,483,647 (a name cannot make an index overflow).
int DigitsOf(std::string_view name);

}  // namespace core
