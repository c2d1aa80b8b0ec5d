/*
 * Sets up the program around one application run and turns the result into an exit status.
 * RunProgram installs the message box handler and the class registration, creates the manager,
 * reads the archive key from the settings file and then hands over to RunApp. RunApp makes the
 * application, gives it its start-up record, settings and command line, runs it and writes the
 * settings back.
 */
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
// "config.cfg のアーカイブヘッダーキーが異常です。組み込みのキーを使用します"
constexpr char kBadHeaderKey[] =
    "config.cfg \x82\xCC\x83\x41\x81\x5B\x83\x4A\x83\x43\x83\x75\x83\x77\x83\x62\x83\x5F\x81\x5B\x83\x4C\x81\x5B"
    "\x82\xAA\x88\xD9\x8F\xED\x82\xC5\x82\xB7\x81\x42\x91\x67\x82\xDD\x8D\x9E\x82\xDD\x82\xCC\x83\x4C\x81\x5B"
    "\x82\xF0\x8E\x67\x97\x70\x82\xB5\x82\xDC\x82\xB7";

// Any kind other than OkCancel gets a single OK button.
bool ShowPlatformMessageBox(const std::string& text, const std::string& caption, MessageBoxKind kind) {
    const auto buttons = kind == MessageBoxKind::OkCancel ? platform::MessageBoxButtons::kOkCancel : platform::MessageBoxButtons::kOk;
    return platform::GetPlatform().GetMessageBoxSink().Show(text, caption, buttons);
}

int RunApp(const AppMaker& makeApp, const std::string& commandLine) {
    // This reference lasts until RunApp returns, so it is released while RunProgram's manager
    // still exists.
    const ref_ptr<AppClass> app = makeApp();
    AppInfo info;
    info.className = kWindowClass;
    info.caption = kCaption;
    (void)app->SetStartupInfo(&info, nullptr);  // infallible
    (void)app->LoadConfig(kConfigFile);  // infallible: missing settings keep their defaults
    (void)app->OnCommandLine(commandLine.c_str());  // infallible
    const GResult ran = app->Run();
    // Saving comes before the status is looked at, so a failed run saves too; a failed save is
    // logged and leaves the exit status alone.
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

    // A bad key does not stop the start. The box needs the handler set at the top of this
    // function.
    if (!LoadArchiveHeaderKeySetting(ConfigInfo(kConfigFile)))
        ShowMessageBox(kBadHeaderKey, kCaption, MessageBoxKind::Ok);

    const int status = RunApp(makeApp, commandLine);
    SetMessageBoxHandler(nullptr);
    return status;
}
