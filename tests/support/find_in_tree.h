#pragma once
#include "runtime/glib_job.h"

namespace brovel_test {

// The first job of that class in the tree under the job, the job itself included.
template <class T>
T* FindInTree(GLibJob* job) {
    if (T* found = dynamic_cast<T*>(job)) return found;
    T* found = nullptr;
    GLibJob::ChildEnum* children = job->BeginChildren();
    while (GLibJob* child = job->NextChild(children))
        if (!found) found = FindInTree<T>(child);
    job->EndChildren(children);
    return found;
}

}  // namespace brovel_test
