#pragma once
#include "foundation/iunknown.h"

// Something the instance manager can tell to let go of its service: the containers of
// the service holders (GLibIfSingleton).
class IGInstance : public IUnknown {
public:
    [[nodiscard]] virtual GResult Discard() = 0;
};

// The list of service-holder containers, discarded newest first at teardown so that
// every holder is empty before the services themselves are released.
class IGInstanceMng : public IUnknown {
public:
    // Moves the container to the end of the list (adding it when new).
    [[nodiscard]] virtual GResult AddInstance(IGInstance* instance) = 0;
    // Discards the container and drops it from the list; nothing when it is not listed.
    [[nodiscard]] virtual GResult RemoveInstance(IGInstance* instance) = 0;
    [[nodiscard]] virtual GResult DiscardAll() = 0;
};
