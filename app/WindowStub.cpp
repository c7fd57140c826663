/*
 * Gives the two window entry points without a window: each only sets a reason and reports failure.
 */
#include "app/Window.h"

namespace app {

std::unique_ptr<engine::Backend> makeWindowBackend(const Options&, std::string& error) {
    error = "this build has no window backend; run with --headless";
    return nullptr;
}

bool saveScreenshot(engine::Backend&, const std::string&, std::string& error) {
    error = "this build has no window backend";
    return false;
}

}  // namespace app
