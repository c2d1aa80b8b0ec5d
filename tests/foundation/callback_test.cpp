/*
 * Binds member functions and a free function to callback objects and calls them through Invoke,
 * checking that arguments, results and references arrive unchanged. Target records what it
 * receives, so the tests read the effects from it afterwards. A callback points at its target
 * without owning it, so the target must outlive the calls.
 */
#include "foundation/callback.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct HandlerInfo {
    bool handled = false;
};

class Base {
public:
    virtual ~Base() = default;
    int Request(const char* name, const char* param, int extra) {
        calls.push_back(std::string(name) + "|" + param);
        return extra + 1;
    }
    std::vector<std::string> calls;
};

class Target : public Base {
public:
    void Visit(int* node) { visited.push_back(*node); }
    long Handle(void* window, unsigned message, unsigned wparam, long lparam, HandlerInfo& info) {
        last = {window, message, wparam, lparam};
        // Written on each call, so a later handler in a chain overwrites the answer of the one
        // before.
        info.handled = message == handledMessage;
        return info.handled ? 7 : 0;
    }
    struct Call {
        void* window;
        unsigned message;
        unsigned wparam;
        long lparam;
    } last{};
    unsigned handledMessage = 0;
    std::vector<int> visited;
};

int PlainRequest(const char* name, const char*, Target* target) {
    target->visited.push_back(static_cast<int>(std::string(name).size()));
    return 2;
}

TEST(Callback, MadeCallbackHasOneCountAndFreesWithoutTouchingTheObject) {
    Target target;
    auto cb = MakeCallBackProc_mv1(&Target::Visit, &target);
    auto* impl = static_cast<GLibClassCallBackProc_mv1<Target, int*>*>(cb.Get());
    EXPECT_EQ(impl->GetRefCount(), 1);
    ref_ptr<IGCallbackProc_v1<int*>> copy(cb);
    // Two handles now reach the callback, yet its own count still reads one.
    EXPECT_EQ(impl->GetRefCount(), 1);
    int node = 5;
    copy->Invoke(&node);
    cb.Release();
    copy.Release();  // frees the callback; the target lives on
    EXPECT_EQ(target.visited, (std::vector<int>{5}));
}

TEST(Callback, ArgumentsAndResultsPassThroughUnchanged) {
    Target target;
    auto request = MakeCallBackProc_mr3(&Base::Request, &target);  // a base member bound to a derived object
    EXPECT_EQ(request->Invoke("save", "slot=3", 41), 42);
    EXPECT_EQ(target.calls, (std::vector<std::string>{"save|slot=3"}));

    // The free function has no bound object, so the target travels as the last argument; it
    // records 4, the length of quit.
    auto plain = MakeCallBackProc_gr3(&PlainRequest);
    EXPECT_EQ(plain->Invoke("quit", "", &target), 2);
    EXPECT_EQ(target.visited, (std::vector<int>{4}));
}

TEST(Callback, UnhandledWindowMessageReachesTheNextHandler) {
    // first keeps handledMessage at 0, so it declines 0x0201 and returns 0; second accepts it and
    // returns 7.
    Target first, second;
    second.handledMessage = 0x0201;
    std::vector<ref_ptr<IGCallbackProc_r5<long, void*, unsigned, unsigned, long, HandlerInfo&>>> handlers{
        MakeCallBackProc_mr5(&Target::Handle, &first), MakeCallBackProc_mr5(&Target::Handle, &second)};
    HandlerInfo info;
    long result = 0;
    int window = 0;
    for (auto& handler : handlers) {
        // info must pass through by reference: in a copy, the flag set by Handle would be lost to
        // this loop.
        result = handler->Invoke(&window, 0x0201, 1, -2, info);
        if (info.handled) break;
    }
    EXPECT_EQ(result, 7);
    EXPECT_EQ(first.last.message, 0x0201u);
    EXPECT_EQ(second.last.lparam, -2);
    EXPECT_EQ(second.last.window, &window);
}

}  // namespace
