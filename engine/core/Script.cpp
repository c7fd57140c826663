/*
 * Parses a timed text script into commands and replays them against a scene. parse() checks the
 * shape, keys, scenes and value names up front and keeps nothing if a line is wrong; runDue()
 * relies on those checks when it dereferences lookups. The commands are sorted by time and next_
 * marks the first one not yet run, so each runDue() call, given a growing time, carries on where
 * the last stopped. Controls are looked up only when a command runs, so a path may name an object
 * that is created later.
 */
#include "engine/core/Script.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <sstream>

#include "engine/core/NamedValues.h"
#include "engine/core/Scene.h"
#include "engine/core/ScriptTarget.h"
#include "engine/platform/Files.h"
#include "engine/platform/Keyboard.h"

namespace engine {
namespace {

// Counting '\r' as a separator lets files with Windows line ends parse like others; runs of
// separators give no empty words.
std::vector<std::string> words(std::string_view line) {
    std::vector<std::string> out;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
        std::size_t j = i;
        while (j < line.size() && line[j] != ' ' && line[j] != '\t' && line[j] != '\r') ++j;
        if (j > i) out.emplace_back(line.substr(i, j - i));
        i = j;
    }
    return out;
}

bool number(const std::string& s, double& v) {
    const char* b = s.data();
    const char* e = b + s.size();
    auto r = std::from_chars(b, e, v);
    // The whole word must be a number, so "1.5s" fails, and isfinite() turns away "inf" and "nan",
    // which from_chars accepts.
    return r.ec == std::errc() && r.ptr == e && std::isfinite(v);
}

// A number, or true (1) or false (0).
bool value(const std::string& s, double& v) {
    if (s == "true" || s == "false") {
        v = s == "true" ? 1 : 0;
        return true;
    }
    return number(s, v);
}

bool knownOp(const std::string& op) {
    return op == "==" || op == "!=" || op == "<" || op == "<=" || op == ">" || op == ">=";
}

// Equality is relative with a floor of 1: a gap of 0.0005 counts as equal against 1000 but not
// against 0.5. The strict operators have no tolerance, so 0.9999999 is both "==" and "<" 1.
bool compare(double v, const std::string& op, double x) {
    constexpr double eps = 1e-6;
    if (op == "==") return std::fabs(v - x) <= eps * std::max(1.0, std::fabs(x));
    if (op == "!=") return std::fabs(v - x) > eps * std::max(1.0, std::fabs(x));
    if (op == "<") return v < x;
    if (op == "<=") return v <= x + eps;
    if (op == ">") return v > x;
    // Only ">=" is left, as parse() admits no other operator.
    return v >= x - eps;
}

}  // namespace

bool Script::parse(std::string_view text, std::string& error, double timeLimit) {
    // A caller can shorten the limit but not raise it above kMaxTime.
    timeLimit = std::min(timeLimit, kMaxTime);
    commands_.clear();
    next_ = 0;
    int lineNo = 0;
    std::size_t pos = 0;
    while (pos <= text.size()) {
        std::size_t nl = text.find('\n', pos);
        std::string_view line = text.substr(pos, nl == std::string_view::npos ? std::string_view::npos : nl - pos);
        // Without a further newline, pos goes past the end and stops the loop; after a final
        // newline the loop runs once more on an empty line, which is skipped.
        pos = nl == std::string_view::npos ? text.size() + 1 : nl + 1;
        ++lineNo;
        auto w = words(line);
        if (w.empty() || w[0][0] == '#') continue;
        auto fail = [&](const std::string& why) {
            error = "line " + std::to_string(lineNo) + ": " + why + ": " + std::string(line);
            // Dropping what was parsed so far means a rejected script leaves nothing for runDue()
            // to run.
            commands_.clear();
            return false;
        };
        Command c;
        c.line = lineNo;
        c.text = std::string(line);
        if (w.size() < 3 || w[0] != "at") return fail("expected 'at TIME VERB ...'");
        if (!number(w[1], c.at) || c.at < 0) return fail("bad time '" + w[1] + "'");
        if (c.at > timeLimit) {
            std::ostringstream why;
            why << "time " << w[1] << " is past the end of the run (" << timeLimit << " s)";
            return fail(why.str());
        }
        const std::string& verb = w[2];
        // The count includes 'at', the time and the verb, so a command with one argument has 4
        // words.
        auto need = [&](std::size_t n) { return w.size() == n; };
        if (verb == "press" || verb == "down" || verb == "up") {
            if (!need(4)) return fail(verb + " takes one path");
            c.verb = verb == "press" ? Verb::Press : verb == "down" ? Verb::Down : Verb::Up;
            c.target = w[3];
        } else if (verb == "drag") {
            if (!need(6)) return fail("drag takes a path and two numbers");
            c.verb = Verb::Drag;
            c.target = w[3];
            if (!number(w[4], c.a) || !number(w[5], c.b)) return fail("bad drag delta");
        } else if (verb == "key") {
            if (!need(5)) return fail("key takes a key and down|up");
            c.verb = Verb::Key;
            // runDue() parses the key again and dereferences the result directly, so an unknown
            // key has to stop here.
            if (!Keyboard::parse(w[3])) return fail("unknown key '" + w[3] + "'");
            if (w[4] != "down" && w[4] != "up") return fail("key state must be down or up");
            c.target = w[3];
            c.op = w[4];
        } else if (verb == "print") {
            if (!need(4)) return fail("print takes one name");
            c.verb = Verb::Print;
            c.target = w[3];
        } else if (verb == "expect") {
            if (!need(6)) return fail("expect takes NAME OP VALUE");
            c.verb = Verb::Expect;
            c.target = w[3];
            c.op = w[4];
            if (!knownOp(c.op)) return fail("unknown operator '" + c.op + "'");
            if (!value(w[5], c.b)) return fail("bad value '" + w[5] + "'");
        } else if (verb == "set") {
            if (!need(5)) return fail("set takes NAME VALUE");
            c.verb = Verb::Set;
            c.target = w[3];
            if (!value(w[4], c.b)) return fail("bad value '" + w[4] + "'");
        } else if (verb == "load") {
            if (!need(4)) return fail("load takes one scene name");
            c.verb = Verb::Load;
            c.target = w[3];
            if (!SceneManager::hasScene(c.target)) return fail("unknown scene '" + c.target + "'");
        } else {
            return fail("unknown command '" + verb + "'");
        }
        // Value names must be registered before the script is parsed and stay in the table until
        // it is done, because runDue() dereferences the result of read() on the strength of this
        // check.
        if ((c.verb == Verb::Print || c.verb == Verb::Expect || c.verb == Verb::Set) && !NamedValues::find(c.target))
            return fail("unknown value '" + c.target + "'");
        commands_.push_back(std::move(c));
    }
    // File order within one time; times must not go backwards.
    std::stable_sort(commands_.begin(), commands_.end(), [](const Command& a, const Command& b) { return a.at < b.at; });
    return true;
}

bool Script::load(const std::string& file, std::string& error, double timeLimit) {
    std::string text, why;
    if (readRegularFile(file, kMaxSize, text, why) != FileRead::Ok) {
        error = "cannot read the script: " + why;
        return false;
    }
    return parse(text, error, timeLimit);
}

ScriptTarget* Script::findTarget(Scene& scene, std::string_view path) {
    // "@name" picks a control by the method it is bound to, taking the first enabled one on an
    // active object in creation order.
    if (!path.empty() && path[0] == '@') {
        std::string_view method = path.substr(1);
        for (auto& o : scene.objects()) {
            if (o->destroyed() || !o->activeInHierarchy()) continue;
            for (auto& c : o->components())
                if (auto* t = dynamic_cast<ScriptTarget*>(c.get()); t && c->enabled() && t->scriptBoundTo(method))
                    return t;
        }
        return nullptr;
    }
    GameObject* g = scene.find(path);
    // A path that leads nowhere is tried as a bare name, which also finds objects below a root,
    // active or not.
    if (!g) g = scene.findByName(path);
    if (!g) return nullptr;
    for (auto& c : g->components())
        if (auto* t = dynamic_cast<ScriptTarget*>(c.get())) return t;
    return nullptr;
}

bool Script::runDue(double now, Scene& scene, std::ostream& out) {
    bool ok = true;
    // The small tolerance keeps a command due when now falls short by rounding. A long frame may
    // make several due, and they run in one call, in order.
    while (next_ < commands_.size() && commands_[next_].at <= now + 1e-9) {
        // next_ moves on before the command runs, so a failed one is reported once and not tried
        // again.
        const Command& c = commands_[next_++];
        auto report = [&](const std::string& what) { out << "script line " << c.line << ": " << what << ": " << c.text << '\n'; };
        switch (c.verb) {
            case Verb::Press:
            case Verb::Down:
            case Verb::Up:
            case Verb::Drag: {
                ScriptTarget* t = findTarget(scene, c.target);
                bool done = false;
                if (t) {
                    if (c.verb == Verb::Press) done = t->scriptPress();
                    if (c.verb == Verb::Down) done = t->scriptDown();
                    if (c.verb == Verb::Up) done = t->scriptUp();
                    if (c.verb == Verb::Drag) done = t->scriptDrag({static_cast<float>(c.a), static_cast<float>(c.b)});
                }
                if (!done) {
                    report(t ? "control did not take the action" : "no such control");
                    ok = false;
                }
                break;
            }
            case Verb::Key:
                // A script that types has a keyboard, also in a headless run.
                Keyboard::setPresent(true);
                Keyboard::setKey(*Keyboard::parse(c.target), c.op == "down");
                break;
            case Verb::Print:
                out << "t=" << now << ' ' << c.target << " = " << *NamedValues::read(c.target) << '\n';
                break;
            case Verb::Expect: {
                double v = *NamedValues::read(c.target);
                if (!compare(v, c.op, c.b)) {
                    std::ostringstream why;
                    why << "expect failed (" << c.target << " is " << v << ")";
                    report(why.str());
                    ok = false;
                }
                break;
            }
            case Verb::Set:
                // The table converts to the target's type, so setting an int to 1.9 stores 1.
                NamedValues::write(c.target, c.b);
                break;
            case Verb::Load:
                // This only requests the load, which tick() carries out, so later commands due in
                // the same call still act on the current scene.
                SceneManager::loadScene(c.target);
                break;
        }
    }
    return ok;
}

}  // namespace engine
