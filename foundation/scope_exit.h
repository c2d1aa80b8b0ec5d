#pragma once
#include <utility>

// Runs a function when the scope ends, however it ends: also when an exception (the quit
// of a frame step among them) leaves it.
template <class Function>
class ScopeExit {
public:
    explicit ScopeExit(Function function) : function_(std::move(function)) {}
    ScopeExit(const ScopeExit&) = delete;
    ScopeExit& operator=(const ScopeExit&) = delete;
    ~ScopeExit() { function_(); }

private:
    Function function_;
};
