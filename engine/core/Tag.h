#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

// An interned tag or name: comparing two Tags is an integer compare, so trigger callbacks can
// classify what touched them without string work.
class Tag {
public:
    Tag() = default;  // "Untagged"
    Tag(std::string_view s);
    Tag(const char* s) : Tag(std::string_view(s)) {}
    Tag(const std::string& s) : Tag(std::string_view(s)) {}

    const std::string& str() const;
    std::uint32_t id() const { return id_; }
    bool operator==(const Tag& o) const { return id_ == o.id_; }
    bool operator==(std::string_view s) const { return str() == s; }
    bool operator==(const char* s) const { return str() == s; }
    bool empty() const { return id_ == 0; }

private:
    std::uint32_t id_ = 0;
};

}  // namespace engine
