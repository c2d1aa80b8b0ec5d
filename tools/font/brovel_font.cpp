// brovel-font: the engine's pre-rendered "GFNT" font files, for authors and tests.
//   brovel-font make FACE SIZE OUT.gfnt [--chars FILE]   a font file from a system face
//   brovel-font info FILE                                header and glyph count
//   brovel-font render FILE TEXT OUT.png [--ruby FILE]   text drawn with it, tags and ruby typeset
// Exit status: 0 done, 1 failed (after one line on standard error), 2 bad usage.
#include <cstdio>
#include <string>

#include "foundation/class_guids.h"
#include "foundation/foundation_classes.h"
#include "foundation/glib_factory.h"
#include "foundation/glib_interface_mng.h"
#include "foundation/program_classes.h"
#include "imaging/glib_bg.h"
#include "scene/text/text_classes.h"
#include "tools/font/font_tool.h"

namespace {

constexpr char kUsage[] =
    "usage: brovel-font make FACE SIZE OUT.gfnt [--chars FILE] | info FILE | render FILE TEXT OUT.png [--ruby FILE]\n";

void RegisterToolClasses(IGInterfaceMng* mng) {
    RegisterFoundationClasses(mng);
    (void)mng->RegisterFactory(kClassGLibBg, new GLibFactory<GLibBg>);  // infallible
    RegisterTextClasses(mng);
}

int Run(int argc, char** argv) {
    const std::string command = argc > 1 ? argv[1] : "";
    const int operands = argc - 2;
    FontTool tool;
    if (command == "make" && operands == 3) return tool.Make(argv[2], argv[3], argv[4], nullptr);
    if (command == "make" && operands == 5 && std::string(argv[5]) == "--chars") {
        const std::string chars = argv[6];
        return tool.Make(argv[2], argv[3], argv[4], &chars);
    }
    if (command == "info" && operands == 1) return tool.Info(argv[2], stdout);
    if (command == "render" && operands == 3) return tool.Render(argv[2], argv[3], argv[4], nullptr);
    if (command == "render" && operands == 5 && std::string(argv[5]) == "--ruby") {
        const std::string ruby = argv[6];
        return tool.Render(argv[2], argv[3], argv[4], &ruby);
    }
    std::fputs(kUsage, stderr);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    SetProgramClassRegistration(&RegisterToolClasses);
    GLibInterfaceMng interfaceMng;
    return Run(argc, argv);
}
