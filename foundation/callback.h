#pragma once
#include <type_traits>
#include <utility>

#include "foundation/iunknown.h"
#include "foundation/ref_ptr.h"

// Callback objects: something to call, handed to another object and held through a
// ref_ptr like every engine object. The bound object is not referenced by the callback;
// its owner keeps it alive and drops the callback before it dies.

template <class A1>
class IGCallbackProc_v1 : public IUnknown {
public:
    virtual void Invoke(A1 a1) = 0;
};

template <class R, class A1, class A2>
class IGCallbackProc_r2 : public IUnknown {
public:
    virtual R Invoke(A1 a1, A2 a2) = 0;
};

template <class R, class A1, class A2, class A3>
class IGCallbackProc_r3 : public IUnknown {
public:
    virtual R Invoke(A1 a1, A2 a2, A3 a3) = 0;
};

template <class R, class A1, class A2, class A3, class A4, class A5>
class IGCallbackProc_r5 : public IUnknown {
public:
    virtual R Invoke(A1 a1, A2 a2, A3 a3, A4 a4, A5 a5) = 0;
};

// A member function bound to an object, one argument, no result.
template <class T, class A1>
class GLibClassCallBackProc_mv1 : public GLibUnknown<IGCallbackProc_v1<A1>> {
public:
    using Method = void (T::*)(A1);
    GLibClassCallBackProc_mv1(T* object, Method method) : object_(object), method_(method) {}
    void Invoke(A1 a1) override { (object_->*method_)(std::forward<A1>(a1)); }

private:
    T* object_;
    Method method_;
};

// A member function bound to an object, three arguments and a result.
template <class T, class R, class A1, class A2, class A3>
class GLibClassCallBackProc_mr3 : public GLibUnknown<IGCallbackProc_r3<R, A1, A2, A3>> {
public:
    using Method = R (T::*)(A1, A2, A3);
    GLibClassCallBackProc_mr3(T* object, Method method) : object_(object), method_(method) {}
    R Invoke(A1 a1, A2 a2, A3 a3) override {
        return (object_->*method_)(std::forward<A1>(a1), std::forward<A2>(a2), std::forward<A3>(a3));
    }

private:
    T* object_;
    Method method_;
};

// A member function bound to an object, five arguments and a result.
template <class T, class R, class A1, class A2, class A3, class A4, class A5>
class GLibClassCallBackProc_mr5 : public GLibUnknown<IGCallbackProc_r5<R, A1, A2, A3, A4, A5>> {
public:
    using Method = R (T::*)(A1, A2, A3, A4, A5);
    GLibClassCallBackProc_mr5(T* object, Method method) : object_(object), method_(method) {}
    R Invoke(A1 a1, A2 a2, A3 a3, A4 a4, A5 a5) override {
        return (object_->*method_)(std::forward<A1>(a1), std::forward<A2>(a2), std::forward<A3>(a3),
                                   std::forward<A4>(a4), std::forward<A5>(a5));
    }

private:
    T* object_;
    Method method_;
};

// A plain function, three arguments and a result.
template <class R, class A1, class A2, class A3>
class GLibClassCallBackProc_gr3 : public GLibUnknown<IGCallbackProc_r3<R, A1, A2, A3>> {
public:
    using Function = R (*)(A1, A2, A3);
    explicit GLibClassCallBackProc_gr3(Function function) : function_(function) {}
    R Invoke(A1 a1, A2 a2, A3 a3) override {
        return function_(std::forward<A1>(a1), std::forward<A2>(a2), std::forward<A3>(a3));
    }

private:
    Function function_;
};

// Make functions: a new callback wrapped in the reference that holds its first count.
// The object's type is taken from the member function, so a member of a base class
// binds to an object of a derived one.

template <class T, class A1>
ref_ptr<IGCallbackProc_v1<A1>> MakeCallBackProc_mv1(void (T::*method)(A1), std::type_identity_t<T>* object) {
    return ref_ptr<IGCallbackProc_v1<A1>>(new GLibClassCallBackProc_mv1<T, A1>(object, method));
}

template <class T, class R, class A1, class A2, class A3>
ref_ptr<IGCallbackProc_r3<R, A1, A2, A3>> MakeCallBackProc_mr3(R (T::*method)(A1, A2, A3),
                                                              std::type_identity_t<T>* object) {
    return ref_ptr<IGCallbackProc_r3<R, A1, A2, A3>>(new GLibClassCallBackProc_mr3<T, R, A1, A2, A3>(object, method));
}

template <class T, class R, class A1, class A2, class A3, class A4, class A5>
ref_ptr<IGCallbackProc_r5<R, A1, A2, A3, A4, A5>> MakeCallBackProc_mr5(R (T::*method)(A1, A2, A3, A4, A5),
                                                                      std::type_identity_t<T>* object) {
    return ref_ptr<IGCallbackProc_r5<R, A1, A2, A3, A4, A5>>(
        new GLibClassCallBackProc_mr5<T, R, A1, A2, A3, A4, A5>(object, method));
}

template <class R, class A1, class A2, class A3>
ref_ptr<IGCallbackProc_r3<R, A1, A2, A3>> MakeCallBackProc_gr3(R (*function)(A1, A2, A3)) {
    return ref_ptr<IGCallbackProc_r3<R, A1, A2, A3>>(new GLibClassCallBackProc_gr3<R, A1, A2, A3>(function));
}
