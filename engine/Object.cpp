/*
 * Gives each object its own handle cell, which the destructor sets to null.
 */
#include "engine/Object.h"

namespace engine {

Object::Object() : handle_(std::make_shared<Object*>(this)) {}
Object::~Object() { *handle_ = nullptr; }
Object::Object(const Object&) : handle_(std::make_shared<Object*>(this)) {}
Object& Object::operator=(const Object&) { return *this; }

}  // namespace engine
