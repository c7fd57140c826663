/*
 * Maps text names to typed pointers held by other code, so that a value can be read or written as
 * a double without knowing its type. One function-local table backs every call. The pointers are
 * not owned, so each target must outlive its entry.
 */
#include "engine/core/NamedValues.h"

#include <map>

namespace engine {
namespace {
std::map<std::string, NamedValues::Ref, std::less<>>& table() {
    static std::map<std::string, NamedValues::Ref, std::less<>> t;
    return t;
}
}  // namespace

void NamedValues::add(std::string name, Ref ref) { table()[std::move(name)] = ref; }

const NamedValues::Ref* NamedValues::find(std::string_view name) {
    auto it = table().find(name);
    return it == table().end() ? nullptr : &it->second;
}

std::optional<double> NamedValues::read(std::string_view name) {
    const Ref* r = find(name);
    if (!r) return std::nullopt;
    return std::visit([](auto* p) { return static_cast<double>(*p); }, *r);
}

bool NamedValues::write(std::string_view name, double v) {
    const Ref* r = find(name);
    if (!r) return false;
    // The cast truncates for int, so 2.7 stores 2; for bool, a nonzero value stores true.
    std::visit([v](auto* p) { *p = static_cast<std::remove_pointer_t<decltype(p)>>(v); }, *r);
    return true;
}

std::vector<std::string> NamedValues::names() {
    std::vector<std::string> out;
    for (auto& [k, v] : table()) out.push_back(k);
    return out;
}

void NamedValues::clear() { table().clear(); }

}  // namespace engine
