/*
 * Collects link requests in call order until a test clears them.
 */
#include "tests/common/shell_recorder.h"

std::vector<ShellRequest> shellRequests;

void ui::ShellExecute(Form* owner, const std::string& verb, const std::string& file,
                      const std::string& parameters, const std::string& directory,
                      ShowCommand show) {
    // The strings are copied; the owner is only borrowed.
    shellRequests.push_back({owner, verb, file, parameters, directory, show});
}
