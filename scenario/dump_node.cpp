/*
 * Writes a node's dump into a memory stream and passes it to the debugger output as one string.
 */
#include "scenario/dump_node.h"

#include <string>

#include "foundation/error_report.h"
#include "foundation/mem_stream.h"

void DumpNodeToDebugger(IGCDBNode* node) {
    if (!node) return;
    ref_ptr<GLibMemStream> stream(new GLibMemStream());
    node->Dump(stream.Get(), 0);
    std::string text(stream->GetSize(), '\0');
    // Dumping moved the stream position, so reading has to start again from 0.
    stream->Seek(0);
    stream->Read(text.data(), static_cast<uint32_t>(text.size()));
    DebugOutput(text);
}
