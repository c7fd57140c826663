#include "engine/core/Dump.h"

#include "engine/core/Scene.h"

namespace engine {

void dumpScene(const Scene& scene, std::ostream& out) {
    std::string extra;
    for (auto& o : scene.objects()) {
        if (o->destroyed()) continue;
        out << o->path() << " tag=" << o->tag().str() << " active=" << (o->activeSelf() ? 1 : 0)
            << " layer=" << o->layer() << " |";
        for (auto& c : o->components()) {
            extra.clear();
            c->describe(extra);
            out << ' ' << c->className() << extra;
            if (!c->enabled()) out << "(off)";
        }
        out << '\n';
    }
}

}  // namespace engine
