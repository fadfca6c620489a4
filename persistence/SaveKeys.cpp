/*
 * Builds save keys by joining lowercased names and decimal numbers with underscores: Slot(0,
 * "Quest", 3) gives "0_quest_3".
 */
#include "persistence/SaveKeys.h"

#include <charconv>

namespace persistence {

std::string SaveKeys::Lower(std::string_view name) {
    std::string out(name);
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return out;
}

std::string SaveKeys::Decimal(std::int64_t value) {
    // The longest 64-bit value takes 20 characters including its sign, so the conversion cannot
    // run out of room.
    char buffer[24];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    // to_chars writes no terminating zero, so the length must come from result.ptr.
    return std::string(buffer, result.ptr);
}

std::string SaveKeys::Account(std::string_view name) { return Lower(name); }

std::string SaveKeys::Account(std::string_view name, int index) { return Lower(name) + "_" + Decimal(index); }

std::string SaveKeys::Slot(int slot, std::string_view name) { return Decimal(slot) + "_" + Lower(name); }

std::string SaveKeys::Slot(int slot, std::string_view name, int index) {
    return Decimal(slot) + "_" + Lower(name) + "_" + Decimal(index);
}

}  // namespace persistence
