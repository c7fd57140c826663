/*
 * Writes objects as text lines, with one string reused for the extra text of each component.
 * Templates have to be instantiated in the scene to be listed, so dumping them changes the scene
 * for a while.
 */
#include "engine/core/Dump.h"

#include "engine/core/Scene.h"
#include "engine/core/Template.h"

namespace engine {

namespace {

void dumpObject(const GameObject& o, const std::string& prefix, std::ostream& out, std::string& extra) {
    out << prefix << o.path() << " tag=" << o.tag().str() << " active=" << (o.activeSelf() ? 1 : 0) << " layer=" << o.layer()
        << " |";
    for (auto& c : o.components()) {
        // describe appends, so the last component's text has to go.
        extra.clear();
        c->describe(extra);
        out << ' ' << c->className() << extra;
        if (!c->enabled()) out << "(off)";
    }
    out << '\n';
}

}  // namespace

void dumpScene(const Scene& scene, std::ostream& out) {
    std::string extra;
    for (auto& o : scene.objects())
        if (!o->destroyed()) dumpObject(*o, "", out, extra);
}

void dumpTemplates(Scene& scene, std::ostream& out) {
    std::string extra;
    for (const auto& t : scene.keptTemplates()) {
        // instantiate appends: with 40 objects before, the copy and its children are those from
        // index 40 on.
        const std::size_t first = scene.objects().size();
        GameObject* copy = instantiate(*t);
        if (!copy) continue;
        for (std::size_t i = first; i < scene.objects().size(); ++i) dumpObject(*scene.objects()[i], "template " + t->name() + ": ", out, extra);
        destroy(*copy);
    }
}

}  // namespace engine
