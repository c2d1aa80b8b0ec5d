// brovel-pgx: the engine's ".pgx" pictures and "AMAP" alpha maps, for authors and tests.
//   brovel-pgx make IN OUT.pgx [--info INFO.txt]   a ".pgx" from a picture (pgx_info_text.h
//                                                  describes INFO.txt)
//   brovel-pgx info FILE                           size, alpha flag and information node
//   brovel-pgx png FILE OUT.png                    any picture the loaders read, as PNG
//   brovel-pgx amap IN OUT.amap                    an alpha map from a picture
//   brovel-pgx amap-info FILE                      size and values of an alpha map
// Pictures are ".pgx", ".bmp", ".jpg" or ".png", recognised by their content.
// Exit status: 0 done, 1 failed (after one line on standard error).
#include <cstdio>
#include <string>

#include "foundation/class_guids.h"
#include "foundation/foundation_classes.h"
#include "foundation/glib_factory.h"
#include "foundation/glib_interface_mng.h"
#include "foundation/program_classes.h"
#include "imaging/glib_bg.h"
#include "modules/loader/picture_loaders.h"
#include "tools/pgx/pgx_tool.h"

namespace {

constexpr char kUsage[] =
    "usage: brovel-pgx make IN OUT.pgx [--info INFO.txt] | info FILE | png FILE OUT.png | amap IN OUT.amap | "
    "amap-info FILE\n";

// The loaders are linked in: the tool needs no module folder.
void RegisterToolClasses(IGInterfaceMng* mng) {
    RegisterFoundationClasses(mng);
    (void)mng->RegisterFactory(kClassGLibBg, new GLibFactory<GLibBg>);  // infallible
    (void)RegisterPictureLoaders(mng);  // infallible
}

int Run(int argc, char** argv) {
    const std::string command = argc > 1 ? argv[1] : "";
    const int operands = argc - 2;
    PgxTool tool;
    if (command == "make" && operands == 2) return tool.Make(argv[2], argv[3], nullptr);
    if (command == "make" && operands == 4 && std::string(argv[4]) == "--info") {
        const std::string info = argv[5];
        return tool.Make(argv[2], argv[3], &info);
    }
    if (command == "info" && operands == 1) return tool.Info(argv[2], stdout);
    if (command == "png" && operands == 2) return tool.Png(argv[2], argv[3]);
    if (command == "amap" && operands == 2) return tool.Amap(argv[2], argv[3]);
    if (command == "amap-info" && operands == 1) return tool.AmapInfo(argv[2], stdout);
    std::fputs(kUsage, stderr);
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    SetProgramClassRegistration(&RegisterToolClasses);
    GLibInterfaceMng interfaceMng;
    return Run(argc, argv);
}
