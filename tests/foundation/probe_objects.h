/*
 * Provides probe objects, factories and a container that append to one event list when they are
 * destroyed or discarded. Tests read the list, or ask IndexOf for a position, to check lifetimes
 * and their order. Nothing here empties g_events, so a test that needs a clean list must clear it
 * first.
 */
#pragma once
#include <string>
#include <vector>

#include "foundation/glib_factory.h"
#include "foundation/ig_instance_mng.h"

// Objects that write what happens to them into a shared event list.
namespace probe {

inline std::vector<std::string> g_events;

class IGProbe : public IUnknown {
public:
    virtual const std::string& GetName() const = 0;
};

template <class I>
class BasicProbe : public GLibUnknown<I> {
public:
    explicit BasicProbe(std::string name = "probe") : name_(std::move(name)) {}
    ~BasicProbe() override { g_events.push_back("released " + name_); }
    const std::string& GetName() const override { return name_; }

private:
    std::string name_;
};
using Probe = BasicProbe<IGProbe>;

template <class P>
class BasicProbeFactory : public GLibFactory<P> {
public:
    explicit BasicProbeFactory(std::string name) : name_(std::move(name)) {}
    ~BasicProbeFactory() override { g_events.push_back("released " + name_); }
    int created = 0;
    // A factory named "a" makes objects named "a object", so the release events of the two can be
    // told apart.
    P* Create() override {
        ++created;
        return new P(name_ + " object");
    }

private:
    std::string name_;
};
using ProbeFactory = BasicProbeFactory<Probe>;

class NullFactory : public GLibUnknown<IGFactory> {
public:
    // Stands for a factory that fails to make its object.
    IUnknown* CreateObject() override { return nullptr; }
};

class ProbeContainer : public GLibUnknown<IGInstance> {
public:
    explicit ProbeContainer(std::string name) : name_(std::move(name)) {}
    [[nodiscard]] GResult Discard() override {
        g_events.push_back("discarded " + name_);
        return kGOk;
    }

private:
    std::string name_;
};

// Position of an event in the list, or -1.
inline int IndexOf(const std::string& event) {
    for (size_t i = 0; i < g_events.size(); ++i)
        if (g_events[i] == event) return int(i);
    return -1;
}

}  // namespace probe
