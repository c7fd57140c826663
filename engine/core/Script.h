#pragma once
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Scene;
class ScriptTarget;

// Timed input and checks, one command a line ("at 2.5 press @Menu::PauseOn"). Blank lines and lines
// starting with '#' are skipped. Commands run, in file order, at the first frame whose game time
// has reached their time, before that frame's tick.
class Script {
public:
    enum class Verb { Press, Down, Up, Drag, Key, Print, Expect, Load };
    struct Command {
        int line = 0;
        double at = 0;
        Verb verb = Verb::Print;
        std::string target;  // path, @Class::Method, key name, value name or scene
        std::string op;      // expect operator, or "down"/"up" for keys
        double a = 0, b = 0; // drag delta, or the expected value
        std::string text;    // the line as written
    };

    // Parses a whole script; on the first bad line returns false with "line N: why" in error.
    bool parse(std::string_view text, std::string& error);
    bool load(const std::string& file, std::string& error);

    // Runs the commands that are due at game time `now`. Returns false when an expect failed
    // (the failure is written to `out`); print output also goes to `out`.
    bool runDue(double now, Scene& scene, std::ostream& out);
    bool finished() const { return next_ >= commands_.size(); }
    double lastTime() const { return commands_.empty() ? 0 : commands_.back().at; }
    const std::vector<Command>& commands() const { return commands_; }

    // The control a path names: an object path (its first ScriptTarget) or "@Class::Method" (the first
    // active control bound to that method).
    static ScriptTarget* findTarget(Scene& scene, std::string_view path);

private:
    std::vector<Command> commands_;
    std::size_t next_ = 0;
};

}  // namespace engine
