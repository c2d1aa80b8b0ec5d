#include "game/program_run.h"

#include "foundation/archive_header_key.h"
#include "foundation/config_info.h"
#include "foundation/error_report.h"
#include "foundation/glib_interface_mng.h"
#include "foundation/program_classes.h"
#include "game/program_classes.h"
#include "kernels/kernel_library.h"
#include "platform/platform.h"

namespace {

constexpr char kConfigFile[] = "config.cfg";
constexpr char kCaption[] = "Brovel(Ver.1.00)";
constexpr char kWindowClass[] = "Brovel_APP_CLASS";

bool ShowPlatformMessageBox(const std::string& text, const std::string& caption, MessageBoxKind kind) {
    const auto buttons = kind == MessageBoxKind::OkCancel ? platform::MessageBoxButtons::kOkCancel : platform::MessageBoxButtons::kOk;
    return platform::GetPlatform().GetMessageBoxSink().Show(text, caption, buttons);
}

int RunApp(const AppMaker& makeApp, const std::string& commandLine) {
    const ref_ptr<AppClass> app = makeApp();
    AppInfo info;
    info.className = kWindowClass;
    info.caption = kCaption;
    (void)app->SetStartupInfo(&info, nullptr);  // infallible
    (void)app->LoadConfig(kConfigFile);  // infallible: missing settings keep their defaults
    (void)app->OnCommandLine(commandLine.c_str());  // infallible
    const GResult ran = app->Run();
    if (GFailed(app->SaveConfig(kConfigFile))) GetSystemLog().Print("The settings could not be saved to %s.", kConfigFile);
    return GFailed(ran) ? 1 : 0;
}

}  // namespace

int RunProgram(const AppMaker& makeApp, const std::string& commandLine) {
    SetMessageBoxHandler(&ShowPlatformMessageBox);
    RegisterAdditionalKernels();
    // The manager registers the program's classes as it starts, the scenario player's and
    // the scene fader's factories among them.
    SetProgramClassRegistration(&RegisterBrovelClasses);
    GLibInterfaceMng interfaceMng;

    if (!LoadArchiveHeaderKeySetting(ConfigInfo(kConfigFile)))
        ShowMessageBox("The archive header key in config.cfg is malformed; the built-in key is used.", kCaption,
                       MessageBoxKind::Ok);

    const int status = RunApp(makeApp, commandLine);
    SetMessageBoxHandler(nullptr);
    return status;
}
