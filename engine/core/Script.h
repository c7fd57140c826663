#pragma once
#include <cstddef>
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
    enum class Verb { Press, Down, Up, Drag, Key, Print, Expect, Set, Load };
    struct Command {
        int line = 0;
        double at = 0;
        Verb verb = Verb::Print;
        std::string target;  // path, @Class::Method, key name, value name or scene
        std::string op;      // expect operator, or "down"/"up" for keys
        double a = 0, b = 0; // drag delta, or the expected or set value
        std::string text;    // the line as written
    };

    // No run lasts longer than a day, and no script is larger than this.
    static constexpr double kMaxTime = 24.0 * 3600.0;
    static constexpr std::size_t kMaxSize = std::size_t{1} << 20;

    // Parses a whole script; on the first bad line returns false with "line N: why" in error. A
    // command later than `timeLimit` (the end of the run) would never run and is a bad line.
    bool parse(std::string_view text, std::string& error, double timeLimit = kMaxTime);
    // Reads a regular file of at most kMaxSize bytes (a folder, a pipe or a device is refused).
    bool load(const std::string& file, std::string& error, double timeLimit = kMaxTime);

    // Runs the commands that are due at game time `now`. Returns false when an expect failed or a
    // press, down, up or drag found no such control or the control did not take the action (the
    // failure is written to `out` with its line); print output also goes to `out`.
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
