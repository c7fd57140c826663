#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

// Shared-state statics reachable by name ("Menu::clockS"), for scripts and the scene dump.
class NamedValues {
public:
    using Ref = std::variant<int*, float*, bool*, double*>;
    static void add(std::string name, Ref ref);
    static const Ref* find(std::string_view name);
    static std::optional<double> read(std::string_view name);
    static bool write(std::string_view name, double v);
    static std::vector<std::string> names();
    static void clear();
};

}  // namespace engine
