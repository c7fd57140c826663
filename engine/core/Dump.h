#pragma once
#include <ostream>

namespace engine {

class Scene;

// One line per object, in creation order:
//   <path> tag=<tag> active=<0|1> layer=<n> | <Component> <Component[extra]> ...
void dumpScene(const Scene& scene, std::ostream& out);
// Then one copy of each template the scene keeps, made in the scene and removed at the frame's end:
//   template <name>: <path> tag=... | <Component> ...
void dumpTemplates(Scene& scene, std::ostream& out);

}  // namespace engine
