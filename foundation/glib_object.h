#pragma once

// Base of the engine's plain (not reference-counted) classes: owned by one place
// or by a ref_ptr with a deleting holder.
class GLibObject {
public:
    GLibObject() = default;
    GLibObject(const GLibObject&) = default;
    GLibObject& operator=(const GLibObject&) = default;
    virtual ~GLibObject() = default;
};
