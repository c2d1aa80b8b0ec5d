// brovel-demo: the demo-data builder, run by the build.
//   brovel-demo SOURCE GAME
// Makes the demo game folder GAME from the demo sources in SOURCE (the project's demo/
// folder): the story, pictures, sounds, music, archives, font file and "config.cfg".
// Exit status: 0 built, 1 failed (after one line on standard error), 2 bad usage.
#include <cstdio>
#include <string>

#include "foundation/class_guids.h"
#include "foundation/foundation_classes.h"
#include "foundation/glib_factory.h"
#include "foundation/glib_interface_mng.h"
#include "foundation/program_classes.h"
#include "imaging/glib_bg.h"
#include "kernels/kernel_library.h"
#include "scene/text/text_classes.h"
#include "tools/common/load_secure_module.h"
#include "tools/demo/demo_builder.h"

namespace {

void RegisterToolClasses(IGInterfaceMng* mng) {
    RegisterFoundationClasses(mng);
    (void)mng->RegisterFactory(kClassGLibBg, new GLibFactory<GLibBg>);  // infallible
    RegisterTextClasses(mng);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fputs("usage: brovel-demo SOURCE GAME\n", stderr);
        return 2;
    }
    SetProgramClassRegistration(&RegisterToolClasses);
    GLibInterfaceMng interfaceMng;
    RegisterAdditionalKernels();
    if (!LoadSecureModule()) {
        std::fputs("brovel-demo: the data transforms of module/secure.dll cannot be loaded\n", stderr);
        return 1;
    }
    std::string error;
    if (!DemoBuilder().Build(argv[1], argv[2], error)) {
        std::fprintf(stderr, "brovel-demo: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
