// Stands in for the desktop's link opener in the window tests: a test program that links
// shell_recorder.cpp gets this ShellExecute in place of the platform's, and every request the
// program makes is noted here instead of carried out.
#pragma once

#include <string>
#include <vector>

#include "platform/shell.h"

struct ShellRequest {
    ui::Form* owner;
    std::string verb;
    std::string file;
    std::string parameters;
    std::string directory;
    ui::ShowCommand show;
};

extern std::vector<ShellRequest> shellRequests;
