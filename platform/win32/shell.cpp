// Opening links through the Windows shell.
#include "platform/shell.h"

#include <windows.h>
// After windows.h:
#include <shellapi.h>
#undef ShellExecute  // the macro for ShellExecuteW would rename the function defined here

#include "platform/form.h"
#include "platform/win32/native.h"
#include "platform/win32/support.h"

namespace ui {

void ShellExecute(Form* owner, const std::string& verb, const std::string& file,
                  const std::string& parameters, const std::string& directory, ShowCommand show) {
    const std::wstring wideVerb = win32::Wide(verb);
    const std::wstring wideFile = win32::Wide(file);
    const std::wstring wideParameters = win32::Wide(parameters);
    const std::wstring wideDirectory = win32::Wide(directory);
    // The shell is loaded when a link is first opened, not at start-up.
    static auto* execute = win32::Later<decltype(ShellExecuteW)>(L"shell32.dll", "ShellExecuteW");
    if (execute != nullptr) {
        execute(owner != nullptr ? win32::WindowOf(*owner) : nullptr, wideVerb.c_str(),
                wideFile.c_str(), parameters.empty() ? nullptr : wideParameters.c_str(),
                directory.empty() ? nullptr : wideDirectory.c_str(),
                show == ShowCommand::Hide ? SW_HIDE : SW_SHOWNORMAL);
    }
}

}  // namespace ui
