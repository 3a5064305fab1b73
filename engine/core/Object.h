#pragma once

#include <memory>

namespace engine {

class Object;

namespace detail {
// Shared between an object and every weak reference to it; cleared when the object goes.
struct LifeAnchor {
    Object* object = nullptr;
    bool alive = true;
};
}  // namespace detail

// Base of everything a Handle can point at: nodes and components.
class Object {
public:
    Object() : anchor_(std::make_shared<detail::LifeAnchor>(detail::LifeAnchor{this, true})) {}
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() { MarkDead(); }

    const std::shared_ptr<detail::LifeAnchor>& Anchor() const { return anchor_; }

protected:
    void MarkDead() {
        anchor_->object = nullptr;
        anchor_->alive = false;
    }

private:
    std::shared_ptr<detail::LifeAnchor> anchor_;
};

}  // namespace engine
