/*
 * Keeps the flag in file-local state, reached only through two accessors.
 */
#include "engine/platform/Platform.h"

namespace engine {

namespace {
bool gEditor = false;
}

bool Platform::isEditor() { return gEditor; }
void Platform::setEditor(bool editor) { gEditor = editor; }

} // namespace engine
