#include <cstdio>
#include <string>

#include "foundation/archive_header_key.h"
#include "foundation/config_info.h"
#include "foundation/error_report.h"
#include "foundation/glib_interface_mng.h"
#include "foundation/program_classes.h"
#include "game/app_class.h"
#include "game/program_classes.h"
#include "kernels/kernel_library.h"
#include "platform/instance_lock.h"
#include "platform/platform.h"
#include "runtime/scene_fader_maker.h"
#include "scene/transitions/glib_scene_fader.h"

namespace {

constexpr char kConfigFile[] = "config.cfg";
constexpr char kCaption[] = "brovel";

bool ShowPlatformMessageBox(const std::string& text, const std::string& caption, MessageBoxKind kind) {
    const auto buttons = kind == MessageBoxKind::OkCancel ? platform::MessageBoxButtons::kOkCancel : platform::MessageBoxButtons::kOk;
    return platform::GetPlatform().GetMessageBoxSink().Show(text, caption, buttons);
}

std::string JoinArguments(int argc, char** argv) {
    std::string line;
    for (int i = 1; i < argc; ++i) {
        if (i > 1) line += ' ';
        line += argv[i];
    }
    return line;
}

}  // namespace

int main(int argc, char** argv) {
    platform::InstanceLock lock;
    switch (lock.Acquire("Brovel_APP")) {
    case platform::InstanceLock::Result::kAcquired: break;
    case platform::InstanceLock::Result::kAlreadyRunning:
        std::fputs("brovel: the player is already running.\n", stderr);
        return 0;
    case platform::InstanceLock::Result::kFailed:
        std::fprintf(stderr, "brovel: cannot take the single-instance lock: %s\n", lock.GetError().c_str());
        return 1;
    }
    SetMessageBoxHandler(&ShowPlatformMessageBox);
    RegisterAdditionalKernels();
    SetProgramClassRegistration(&RegisterBrovelClasses);
    GLibInterfaceMng interfaceMng;

    if (!LoadArchiveHeaderKeySetting(ConfigInfo(kConfigFile)))
        ShowMessageBox("The archive header key in config.cfg is malformed; the built-in key is used.", kCaption,
                       MessageBoxKind::Ok);

    SetSceneFaderMaker(&NewSceneFader);
    {
        ref_ptr<AppClass> app(new AppClass);
        AppInfo info;
        info.caption = kCaption;
        info.className = kCaption;
        info.confirmOnClose = true;
        app->SetStartupInfo(&info, nullptr);
        app->LoadConfig(kConfigFile);
        app->OnCommandLine(JoinArguments(argc, argv).c_str());
        app->Run();
        app->SaveConfig(kConfigFile);
    }
    SetSceneFaderMaker(nullptr);
    SetMessageBoxHandler(nullptr);
    return 0;
}
