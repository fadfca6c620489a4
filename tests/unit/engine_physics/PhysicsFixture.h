#pragma once
// A real headless engine for physics tests, stepped one fixed step (0.02 s) at a time,
// with helpers that build grounds, bodies and triggers, and a component that records the
// contact callbacks it receives.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CapsuleCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"

/// Records "<id>.<Kind> <other object>" for every contact callback, with the step it came in.
class ContactLog : public engine::ComponentOf<ContactLog> {
public:
    std::vector<std::string>* log = nullptr;
    std::string id = "?";
    engine::Collision2D lastCollision;
    /// Called after each entry is recorded (tests deactivate or destroy things from here).
    std::function<void(const std::string& kind, engine::Collider2D& other)> react;

    void OnTriggerEnter2D(engine::Collider2D& o) override { Note("TriggerEnter", o); }
    void OnTriggerStay2D(engine::Collider2D& o) override { Note("TriggerStay", o); }
    void OnTriggerExit2D(engine::Collider2D& o) override { Note("TriggerExit", o); }
    void OnCollisionEnter2D(const engine::Collision2D& c) override { Hit("CollisionEnter", c); }
    void OnCollisionStay2D(const engine::Collision2D& c) override { Hit("CollisionStay", c); }
    void OnCollisionExit2D(const engine::Collision2D& c) override { Hit("CollisionExit", c); }

private:
    void Hit(const std::string& kind, const engine::Collision2D& c) {
        lastCollision = c;
        Note(kind, *c.collider);
    }
    void Note(const std::string& kind, engine::Collider2D& other) {
        if (log) log->push_back(id + "." + kind + " " + other.gameObject().name());
        if (react) react(kind, other);
    }
};

class PhysicsTest : public ::testing::Test {
protected:
    engine::Engine engine{engine::EngineOptions{}};

    engine::Physics2D& physics() { return engine.physics(); }

    void TearDown() override {
        // The engine tears its scenes down after the test's locals are gone, and colliders
        // leaving then still tell whoever touches them: stop the logs reaching those locals.
        for (ContactLog* l : engine::GameObject::FindObjectsOfType<ContactLog>(true)) {
            l->log = nullptr;
            l->react = nullptr;
        }
    }

    /// Runs `n` frames of exactly one fixed step each.
    void Steps(int n) {
        for (int i = 0; i < n; ++i) engine.StepFor(0.02);
    }

    /// A static box (no body) of `size` centred at `center`.
    engine::GameObject* StaticBox(const std::string& name, engine::Vec2 center, engine::Vec2 size, int layer = 0,
                                  bool trigger = false) {
        engine::GameObject* o = engine::GameObject::Create(name);
        o->SetLayer(layer);
        o->transform().SetPosition(center);
        auto* box = o->AddComponent<engine::BoxCollider2D>();
        box->SetSize(size);
        box->SetIsTrigger(trigger);
        return o;
    }

    /// Ground 40 wide whose top is at y = 0.
    engine::GameObject* Ground(int layer = 0) { return StaticBox("Ground", {0, -0.5f}, {40, 1}, layer); }

    /// A dynamic body with a box collider.
    engine::GameObject* BoxBody(const std::string& name, engine::Vec2 center, engine::Vec2 size = {1, 1}, int layer = 0) {
        engine::GameObject* o = engine::GameObject::Create(name);
        o->SetLayer(layer);
        o->transform().SetPosition(center);
        o->AddComponent<engine::Rigidbody2D>();
        o->AddComponent<engine::BoxCollider2D>()->SetSize(size);
        return o;
    }

    static engine::Rigidbody2D& Body(engine::GameObject* o) { return *o->GetComponent<engine::Rigidbody2D>(); }

    static ContactLog* Listen(engine::GameObject* o, std::vector<std::string>& log, const std::string& id) {
        auto* l = o->AddComponent<ContactLog>();
        l->log = &log;
        l->id = id;
        return l;
    }

    /// Entries of `log` that contain `text`.
    static int Count(const std::vector<std::string>& log, const std::string& text) {
        int n = 0;
        for (const auto& l : log) n += l.find(text) != std::string::npos;
        return n;
    }
};
