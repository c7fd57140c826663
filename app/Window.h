#pragma once
#include <memory>
#include <string>

#include "app/Options.h"
#include "engine/core/Backend.h"

namespace app {

// The window backend, or null with a reason when this build or machine has none.
std::unique_ptr<engine::Backend> makeWindowBackend(const Options& o, std::string& error);
// Writes the last rendered frame of a window backend to a PNG file.
bool saveScreenshot(engine::Backend& b, const std::string& file, std::string& error);

}  // namespace app
