#pragma once
#include <string>
#include <vector>

namespace engine {

// The executable's whole run: parse the command line, start the engine services, load
// the first scene, run frames, finish. Returns the process exit code.
int RunApp(int argc, char** argv);
int RunApp(const std::vector<std::string>& args);

}  // namespace engine
