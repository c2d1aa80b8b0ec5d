// Tables: loading a 5 MB scenario-like CSV text, and the same table in its packed form.
#include <benchmark/benchmark.h>

#include <string>

#include "bench_manager.h"
#include "foundation/glib_csv_read.h"
#include "foundation/mem_stream.h"

namespace {

// Rows like a scenario sheet's: a command column, numbers, a speaker, a quoted line of
// Shift-JIS text with an embedded quote and comma.
const std::string& FiveMegabyteCsv() {
    // Generates one CSV text per process and times GLibCsvRead loading it from memory, as text and
    // in packed form. The packed benchmark first parses the text and writes it out with
    // SaveBinary, both untimed. Both cases report their rate against the size of the text, so the
    // two figures compare directly as time per table.
    static const std::string text = [] {
        std::string csv;
        // The size is tested before each row, so the text ends on a whole row and may pass 5 MB by
        // part of one.
        for (int row = 0; csv.size() < (5u << 20); ++row) {
            // Row 0 starts "$wait,0,0.25," and row 8 starts ",8,1.25,", its command column empty.
            csv += (row % 10 == 0 ? "$wait," : ",") + std::to_string(row) + "," + std::to_string(row % 7) + ".25,";
            csv += "\x8e\xe5\x90\x6c\x8c\xf6,\"\x82\xb1\x82\xf1\x82\xc9\x82\xbf\x82\xcd\"\"" + std::to_string(row) +
                   "\"\", a line, of text\",,bg" + std::to_string(row % 50) + ".png\r\n";
        }
        return csv;
    }();
    return text;
}

ref_ptr<IGStream> StreamOf(const std::string& bytes) {
    ref_ptr<IGStream> stream(new GLibMemStream);
    stream->Write(bytes.data(), uint32_t(bytes.size()));
    // Writing leaves the position at the end, so a reader would find nothing without this.
    stream->Seek(0);
    return stream;
}

void BM_CsvLoadText5MB(benchmark::State& state) {
    EnsureBenchManager();
    ref_ptr<IGStream> stream = StreamOf(FiveMegabyteCsv());
    // The table is shared by the iterations, so loads after the first start from a filled one.
    GLibCsvRead table;
    for (auto _ : state) {
        stream->Seek(0);
        if (!table.Load(stream.Get())) std::abort();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(FiveMegabyteCsv().size()));
    state.counters["rows"] = table.GetRowCount();
}
BENCHMARK(BM_CsvLoadText5MB)->Unit(benchmark::kMillisecond);

void BM_CsvLoadPacked5MB(benchmark::State& state) {
    EnsureBenchManager();
    GLibCsvRead parsed;
    ref_ptr<IGStream> text = StreamOf(FiveMegabyteCsv());
    if (!parsed.Load(text.Get())) std::abort();
    ref_ptr<IGStream> packed(new GLibMemStream);
    parsed.SaveBinary(packed.Get());
    GLibCsvRead table;
    for (auto _ : state) {
        packed->Seek(0);
        // The same Load call takes both forms, so it has to tell them apart by the stream's
        // content. The rewind before it is needed even the first time, since SaveBinary has just
        // written the stream.
        if (!table.Load(packed.Get())) std::abort();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(FiveMegabyteCsv().size()));
    state.counters["packed_bytes"] = packed->GetSize();
}
BENCHMARK(BM_CsvLoadPacked5MB)->Unit(benchmark::kMillisecond);

}  // namespace
