/*
 * Interns strings: the constructor looks the text up in one shared table and keeps its index as
 * the id, and str() indexes back.
 */
#include "engine/core/Tag.h"

#include <deque>
#include <unordered_map>

namespace engine {
namespace {
struct TagTable {
    // Growing a deque at the end leaves its strings in place, so the views keying ids stay valid.
    std::deque<std::string> names{"Untagged"};
    std::unordered_map<std::string_view, std::uint32_t> ids{{names.front(), 0}};
};
TagTable& table() {
    static TagTable t;
    return t;
}
}  // namespace

Tag::Tag(std::string_view s) {
    if (s.empty() || s == "Untagged") return;
    auto& t = table();
    auto it = t.ids.find(s);
    if (it != t.ids.end()) {
        id_ = it->second;
        return;
    }
    t.names.emplace_back(s);
    id_ = static_cast<std::uint32_t>(t.names.size() - 1);
    t.ids.emplace(t.names.back(), id_);
}

const std::string& Tag::str() const { return table().names[id_]; }

}  // namespace engine
