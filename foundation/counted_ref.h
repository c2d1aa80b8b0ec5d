#pragma once
#include <utility>

// A reference that holds one count of the object's own reference count. Unlike ref_ptr it
// has no holder of its own, so a container of many small objects (the nodes and items of
// the configuration database) costs no allocation per reference.
template <class T>
class CountedRef {
public:
    CountedRef() = default;
    explicit CountedRef(T* object) : object_(object) {
        if (object_) object_->AddRef();
    }
    CountedRef(const CountedRef& other) : CountedRef(other.object_) {}
    CountedRef(CountedRef&& other) noexcept : object_(std::exchange(other.object_, nullptr)) {}
    CountedRef& operator=(CountedRef other) noexcept {
        std::swap(object_, other.object_);
        return *this;
    }
    ~CountedRef() { Reset(); }

    // Drops the count; the object goes when it was the last one.
    void Reset() {
        if (T* object = std::exchange(object_, nullptr)) object->Release();
    }
    T* Get() const { return object_; }
    T* operator->() const { return object_; }

private:
    T* object_ = nullptr;
};
