#pragma once
#include <memory>

namespace engine {

// Shared liveness flag of an object or component: handles read it to know whether their target is gone.
struct Life {
    bool alive = true;
};

// Base of everything a Handle can point at.
class Object {
public:
    Object() : life_(std::make_shared<Life>()) {}
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() { life_->alive = false; }
    const std::shared_ptr<Life>& lifeToken() const { return life_; }

private:
    std::shared_ptr<Life> life_;
};

// A weak reference to an object that may be destroyed: reads null once the target is gone.
template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* p) : p_(p), life_(p ? p->lifeToken() : nullptr) {}
    Handle(T& p) : Handle(&p) {}
    template <class U>
    Handle(const Handle<U>& o) : p_(o.get()), life_(o.get() ? o.get()->lifeToken() : nullptr) {}

    T* get() const { return life_ && life_->alive ? p_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Handle& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }
    void reset() { p_ = nullptr; life_.reset(); }

private:
    T* p_ = nullptr;
    std::shared_ptr<Life> life_;
};

}  // namespace engine
