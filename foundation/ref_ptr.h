#pragma once
#include <cstdint>
#include <type_traits>
#include <utility>

#include "foundation/glib_object.h"
#include "foundation/iunknown.h"

// The holder shared by every ref_ptr to one adopted object. It counts strong and
// weak references; the object goes with the last strong one, the holder with the last of all.
class ref_object_base {
public:
    virtual ~ref_object_base() = default;
    virtual void DestroyObject() = 0;
    virtual void* GetObject() { return object; }

    int32_t strong = 0;
    int32_t total = 0;
    bool owns = false;
    void* object = nullptr;
};

// Holds an interface object: destruction is the object's own Release.
class com_ref_object : public ref_object_base {
public:
    explicit com_ref_object(IUnknown* obj = nullptr) { object = obj; }
    // The field is cleared before Release so that a destructor reaching this holder
    // again (through a reference the object keeps to itself) finds nothing to release.
    void DestroyObject() override {
        auto* obj = static_cast<IUnknown*>(object);
        object = nullptr;
        if (obj) obj->Release();
    }
};

// Holds a plain object and deletes it as a T.
template <class T>
class nonarray_ref_object : public ref_object_base {
public:
    explicit nonarray_ref_object(T* obj = nullptr) { object = obj; }
    void DestroyObject() override {
        auto* obj = static_cast<T*>(object);
        object = nullptr;
        delete obj;
    }
};

// Holds an array allocated with new T[].
template <class T>
class array_ref_object : public ref_object_base {
public:
    explicit array_ref_object(T* obj = nullptr) { object = obj; }
    void DestroyObject() override {
        auto* obj = static_cast<T*>(object);
        object = nullptr;
        delete[] obj;
    }
};

class ref_ptr_base {
public:
    virtual ~ref_ptr_base() = default;
};

// Smart reference. Interface objects are stored in their holder as IUnknown*,
// plain objects as T*; Get converts back to T*.
template <class T>
class ref_ptr : public ref_ptr_base {
    static constexpr bool kIsInterface = std::is_base_of_v<IUnknown, T>;

public:
    ref_ptr() = default;

    ref_ptr(T* obj, bool owns = true, ref_object_base* holder = nullptr) {
        if (!obj) return;
        if (holder) {
            Attach(obj, owns, holder);
        } else if constexpr (kIsInterface) {
            obj->AddRef();
            Attach(obj, true, new com_ref_object(static_cast<IUnknown*>(obj)));
        } else {
            Attach(obj, owns, nullptr);
        }
    }

    ref_ptr(std::nullptr_t) {}

    ref_ptr(const ref_ptr& other) { Share(other, false); }

    // An interface reference converts to a reference to one of its bases.
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*> && !std::is_same_v<U, T>>>
    ref_ptr(const ref_ptr<U>& other) {
        static_assert(kIsInterface && ref_ptr<U>::IsInterface(), "only interface references convert");
        ShareRaw(other.cached_ ? static_cast<T*>(other.cached_) : nullptr, other.holder_, other.weak_);
    }

    ref_ptr& operator=(const ref_ptr& other) {
        if (&other == this) return *this;
        Release();
        Share(other, false);
        return *this;
    }

    ~ref_ptr() override { Release(); }

    void Attach(T* obj, bool owns, ref_object_base* holder) {
        if (!holder) holder = MakeHolder(obj);
        holder->strong = 1;
        holder->total = 1;
        holder->owns = owns;
        holder_ = holder;
        cached_ = holder->total > 0 ? FromHolder(holder->GetObject()) : nullptr;
        weak_ = false;
    }

    bool Share(const ref_ptr& other, bool weak) {
        return ShareRaw(other.cached_, other.holder_, other.weak_ || weak);
    }

    void Release() {
        ref_object_base* h = holder_;
        if (!h) return;
        if (!weak_ && h->strong > 0) --h->strong;
        --h->total;
        if (h->strong == 0 && h->owns) {
            // Keep the holder alive while the object dies: its destructor may release
            // further references that share this holder.
            ++h->total;
            h->DestroyObject();
            --h->total;
        }
        if (h->total == 0) delete h;
        cached_ = nullptr;
        holder_ = nullptr;
        weak_ = false;
    }

    T* Get() const {
        if (IsDeadWeak()) return nullptr;
        if (cached_) return cached_;
        if (holder_ && holder_->total > 0) return FromHolder(holder_->GetObject());
        return nullptr;
    }

    T* operator->() {
        if (IsDeadWeak()) return nullptr;
        if (!cached_ && holder_ && holder_->total > 0) cached_ = FromHolder(holder_->GetObject());
        return cached_;
    }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }

    bool IsValid() const {
        if (IsDeadWeak()) return false;
        return cached_ || (holder_ && holder_->total > 0 && holder_->GetObject() != nullptr);
    }
    explicit operator bool() const { return IsValid(); }

    // An out-slot for a creator that writes an interface pointer already carrying one reference.
    void** PrepareOutPtr() {
        static_assert(kIsInterface, "PrepareOutPtr is for interface references");
        Release();
        auto* holder = new com_ref_object(nullptr);
        Attach(nullptr, true, holder);
        return &holder->object;
    }

    ref_object_base* GetHolder() const { return holder_; }
    bool IsWeak() const { return weak_; }
    bool operator==(const ref_ptr& other) const { return Get() == other.Get(); }
    bool operator==(const T* other) const { return Get() == other; }

    static constexpr bool IsInterface() { return kIsInterface; }

private:
    template <class U>
    friend class ref_ptr;

    static ref_object_base* MakeHolder(T* obj) {
        if constexpr (kIsInterface) return new com_ref_object(static_cast<IUnknown*>(obj));
        else return new nonarray_ref_object<T>(obj);
    }

    static T* FromHolder(void* obj) {
        if (!obj) return nullptr;
        if constexpr (kIsInterface) return static_cast<T*>(static_cast<IUnknown*>(obj));
        else return static_cast<T*>(obj);
    }

    // A weak reference outlives its object; its cached pointer must not be answered then.
    bool IsDeadWeak() const { return weak_ && holder_->GetObject() == nullptr; }

    bool ShareRaw(T* cached, ref_object_base* holder, bool weak) {
        if (!holder || holder->total <= 0 || !holder->GetObject()) {
            cached_ = nullptr;
            holder_ = nullptr;
            weak_ = false;
            return false;
        }
        cached_ = cached;
        holder_ = holder;
        weak_ = weak;
        if (!weak) ++holder->strong;
        ++holder->total;
        return weak;
    }

    T* cached_ = nullptr;
    ref_object_base* holder_ = nullptr;
    bool weak_ = false;
};
