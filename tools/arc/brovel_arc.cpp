/*
 * Checks the command line, prepares what the archive code needs and hands over to one ArcTool
 * command, whose answer becomes the exit code. A wrong command line exits with 2, a failed
 * preparation or command with 1. The transform module and the header key are loaded before any
 * archive is touched.
 */
#include <cstdio>
#include <cstring>
#include <string>

#include "foundation/archive_header_key.h"
#include "foundation/config_info.h"
#include "foundation/error_report.h"
#include "foundation/foundation_classes.h"
#include "foundation/glib_interface_mng.h"
#include "foundation/program_classes.h"
#include "tools/arc/arc_tool.h"
#include "tools/common/load_secure_module.h"

namespace {

constexpr char kUsage[] =
    "usage: brovel-arc create OUT DIR      pack every file under DIR into the archive OUT\n"
    "       brovel-arc list ARC            one line per entry: name, tab, size\n"
    "       brovel-arc extract ARC DIR     write every entry under DIR\n"
    "       brovel-arc cat ARC NAME        the entry NAME (a path, also into inner archives) to standard output\n"
    "The archive header key is the setting archive/header_key of config.cfg in the current folder.\n";

int Run(int argc, char** argv) {
    const std::string command = argc > 1 ? argv[1] : "";
    // Without a command this is negative and matches no operand count, so the usage text is shown.
    const int operands = argc - 2;
    const bool known = ((command == "create" || command == "extract" || command == "cat") && operands == 2) ||
                       (command == "list" && operands == 1);
    // Tested before anything is loaded, so the usage text appears even where the module or the
    // setting is unusable.
    if (!known) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    if (!LoadSecureModule()) {
        std::fputs("brovel-arc: cannot load the data transform module secure.dll\n", stderr);
        return 1;
    }
    // The file name is relative, so it has to be read before cat changes the current folder.
    if (!LoadArchiveHeaderKeySetting(ConfigInfo("config.cfg"))) {
        std::fprintf(stderr, "brovel-arc: config.cfg: %s is not 32 hexadecimal digits\n", kArchiveHeaderKeySetting);
        return 1;
    }
    ArcTool tool;
    if (command == "create") return tool.Create(argv[2], argv[3]);
    if (command == "list") return tool.List(argv[2], stdout);
    if (command == "extract") return tool.Extract(argv[2], argv[3]);
    // Only cat is left, since known has ruled out other words.
    return tool.Cat(argv[2], argv[3], stdout);
}

}  // namespace

int main(int argc, char** argv) {
    // Each command says what went wrong in its own one line: the engine's error boxes and
    // its log file (which would land beside the archive) stay out of the tool's work.
    GetErrorSink().enabled = false;
    // Switched off before the interface manager is built, so its construction is covered too.
    GetSystemLog().enabled = false;
    SetProgramClassRegistration(&RegisterFoundationClasses);
    GLibInterfaceMng interfaceMng;
    return Run(argc, argv);
}
