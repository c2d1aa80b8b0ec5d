#pragma once
#include <type_traits>

#include "foundation/ig_factory.h"

// The factory through which the interface manager creates a T with its default
// constructor. Created with a count of 0; the registry holds it once registered.
template <class T>
class GLibFactory : public GLibUnknown<IGFactory> {
public:
    IUnknown* CreateObject() override { return Create(); }
    // The same creation typed as a T.
    virtual T* Create() {
        if constexpr (std::is_abstract_v<T>) return nullptr;
        else return new T();
    }
};

// Creates a T where an I is asked for (a factory handed to code that creates its parts
// through it; never registered with the manager).
template <class I, class T>
class GLibFactory2 : public GLibFactory<I> {
public:
    I* Create() override { return new T(); }
};
