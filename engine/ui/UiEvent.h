#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine::ui {

// An event a widget raises (a click, a value change): an ordered list of named bindings. The name is
// "Class::Method" so scripts and the scene dump can find and show what a control calls; several
// bindings run in the order they were bound.
template <class... Args>
class UiEventT {
public:
    struct Binding {
        std::string name;
        std::function<void(Args...)> fn;
    };

    void bind(std::string name, std::function<void(Args...)> fn) {
        bindings_.push_back({std::move(name), std::move(fn)});
    }
    // Runs every binding in binding order. A binding may bind more (they run too); it must not clear
    // or rebind the event it is running from.
    void invoke(Args... args) const {
        for (std::size_t i = 0; i < bindings_.size(); ++i)
            if (bindings_[i].fn) bindings_[i].fn(args...);
    }
    bool boundTo(std::string_view name) const {
        for (const auto& b : bindings_)
            if (b.name == name) return true;
        return false;
    }
    const std::vector<Binding>& bindings() const { return bindings_; }
    bool empty() const { return bindings_.empty(); }
    std::size_t size() const { return bindings_.size(); }
    void clear() { bindings_.clear(); }

private:
    std::vector<Binding> bindings_;
};

using UiEvent = UiEventT<>;

namespace detail {
template <class P>
auto bindTarget(const P& p) {
    if constexpr (std::is_pointer_v<P>)
        return p;
    else
        return p.get();  // engine::Handle: null once the target is destroyed
}
}  // namespace detail

}  // namespace engine::ui

// Binds a public no-argument method to a UI event under the name "Class::Method".
// obj is a raw pointer or an engine::Handle; a destroyed (or null) target is skipped, not called.
// The Class argument is checked: obj must point at a Class (or something derived from it).
#define UI_BIND(event, obj, Class, Method)                                          \
    (event).bind(#Class "::" #Method, [p_ = (obj)] {                               \
        if (Class* t_ = ::engine::ui::detail::bindTarget(p_)) t_->Method();        \
    })
