#pragma once
// Something drawn in the world through the camera (sprites, world texts, particles). The
// renderer keeps the enabled ones and draws them by drawing order, then by the order in
// which they first appeared. A copy (a clone) is a new drawable: not registered, and it
// takes its place in the order when it first appears.
#include <cstddef>
#include <cstdint>

namespace engine {

class Renderer;

class WorldDrawable {
public:
    WorldDrawable() = default;
    WorldDrawable(const WorldDrawable&) {}
    WorldDrawable& operator=(const WorldDrawable&) { return *this; }
    /// Leaves the renderer if still registered (destroyed without being disabled).
    virtual ~WorldDrawable();

    /// Higher orders draw on top.
    virtual int drawOrder() const = 0;
    /// Draws itself with the renderer's world primitives.
    virtual void DrawWorld(Renderer& renderer) = 0;

protected:
    /// Joins the running engine's renderer (from OnEnable).
    void ShowInWorld();
    /// Leaves it (from OnDisable).
    void HideFromWorld();
    /// Position in the order of first appearance (1, 2, ...; 0 before the first).
    std::uint64_t appearance() const { return sequence_; }

private:
    friend class Renderer;
    Renderer* renderer_ = nullptr;
    std::size_t slot_ = 0;
    std::uint64_t sequence_ = 0;
};

}  // namespace engine
