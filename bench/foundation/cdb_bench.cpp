// Configuration database: looking up a three-component path, and saving and loading a
// tree of 10,000 items.
#include <benchmark/benchmark.h>

#include <string>

#include "bench_manager.h"
#include "foundation/mem_stream.h"

namespace {

// 10 sections of 10 groups of 100 items of every kind, like a global save with read
// marks, flags, names and configuration.
ref_ptr<IGCDBNode> MakeTree() {
    // Builds a configuration tree in memory and times finding, saving and loading its contents.
    // Each benchmark makes its own tree before its loop, so building it is never measured. The
    // contents depend only on loop indexes, which keeps the saved image the same from run to run.
    // The factories are registered here, ahead of the first node.
    EnsureBenchManager();
    ref_ptr<IGCDBNode> root = NewCDBNode();
    for (int s = 0; s < 10; ++s) {
        for (int g = 0; g < 10; ++g) {
            const std::string folder = "section" + std::to_string(s) + "/group" + std::to_string(g) + "/";
            IGCDBNode* node = root->GetOrCreateNode(folder.c_str());
            // infallible: setting an item, or an array element at a small index, never fails.
            for (int i = 0; i < 100; ++i) {
                const std::string name = "item" + std::to_string(i);
                // The remainder picks the kind, giving 25 items of each per group: item40 is a
                // number, item1 a string, item42 a number array and item99 a string array.
                switch (i % 4) {
                    case 0: (void)node->GetLongData(name.c_str())->SetValue(i); break;
                    case 1: (void)node->GetStringData(name.c_str())->SetString("\x82\xa0 some text value"); break;
                    case 2:
                        // SetAt takes the value first and the index second: item42 gets 0, 42, 84
                        // and so on up to 294 at indexes 0 to 7.
                        for (int k = 0; k < 8; ++k) (void)node->GetLongArrayData(name.c_str())->SetAt(k * i, k);
                        break;
                    default: (void)node->GetStringArrayData(name.c_str())->SetAt("entry", 2); break;
                }
            }
        }
    }
    return root;
}

void BM_CdbLookupThreeComponents(benchmark::State& state) {
    ref_ptr<IGCDBNode> root = MakeTree();
    const char* paths[] = {"section3/group7/item40", "section9/group0/item99", "section0/group5/item1"};
    size_t n = 0;
    // Rotating through three paths in different sections averages over a number, a string array
    // and a string, instead of timing one item again and again.
    for (auto _ : state) benchmark::DoNotOptimize(root->FindData(paths[n++ % 3]));
}
BENCHMARK(BM_CdbLookupThreeComponents);

void BM_CdbNodeLookupThreeComponents(benchmark::State& state) {
    ref_ptr<IGCDBNode> root = MakeTree();
    // The node is made before the timing, so the loop measures finding an existing one. Here the
    // last component is a node too, while the paths of the previous benchmark end in a data item.
    root->GetOrCreateNode("a/b/c");
    for (auto _ : state) benchmark::DoNotOptimize(root->GetNode("a/b/c"));
}
BENCHMARK(BM_CdbNodeLookupThreeComponents);

void BM_CdbSave10000(benchmark::State& state) {
    ref_ptr<IGCDBNode> root = MakeTree();
    uint32_t size = 0;
    for (auto _ : state) {
        // A new stream per iteration keeps the images from piling up in one stream; its growth is
        // part of the measured time.
        GLibMemStream out;
        size = root->Save(&out);
        benchmark::DoNotOptimize(size);
    }
    state.counters["bytes"] = size;
}
BENCHMARK(BM_CdbSave10000)->Unit(benchmark::kMillisecond);

void BM_CdbLoad10000(benchmark::State& state) {
    ref_ptr<IGCDBNode> root = MakeTree();
    ref_ptr<IGBuffer> image;
    root->SaveToBuffer(image);
    // One node receives every load, so from the second iteration on it already holds the tree
    // loaded before.
    ref_ptr<IGCDBNode> back = NewCDBNode();
    for (auto _ : state) benchmark::DoNotOptimize(back->LoadFromBuffer(image.Get()));
}
BENCHMARK(BM_CdbLoad10000)->Unit(benchmark::kMillisecond);

}  // namespace
