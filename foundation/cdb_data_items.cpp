/*
 * Implements the typed items of the configuration database and the factory that picks a class by
 * type code. Both arrays go through Reach before touching an element, so reads and writes share
 * one bound and one growth rule. Null text is stored as an empty string, and a binary item shares
 * its buffer with whoever set or fetched it.
 */
#include "foundation/cdb_data_items.h"

namespace {

// Grows a vector to hold index; false for an index outside what an array may hold.
template <class T>
bool Reach(std::vector<T>& values, int32_t index) {
    if (index < 0 || index >= kCDBMaxArrayCount) return false;
    // Index 5 on an array of 2 makes 6 elements, with 2 to 5 value-initialised; a smaller index
    // never shrinks it.
    if (size_t(index) >= values.size()) values.resize(size_t(index) + 1);
    return true;
}

}  // namespace

GResult GLibCDBDataLong::SetValue(int32_t value) {
    value_ = value;
    return kGOk;
}

GResult GLibCDBDataString::SetString(const char* text) {
    text_ = text ? text : "";
    return kGOk;
}

GResult GLibCDBDataBinary::SetBuffer(IGBuffer* buffer) {
    buffer_ = ref_ptr<IGBuffer>(buffer);
    return kGOk;
}

GResult GLibCDBDataBinary::SetBytes(const void* data, uint32_t size) {
    buffer_ = NewBufferWith(data, size);
    return kGOk;
}

GResult GLibCDBDataBinary::GetBuffer(ref_ptr<IGBuffer>& out) {
    // Assigned even on failure, so the caller's old reference never survives the call.
    out = buffer_;
    return buffer_.IsValid() ? kGOk : kGFail;
}

GResult GLibCDBDataBinary::GetBytes(const uint8_t** data, uint32_t* size) {
    const bool held = buffer_.IsValid();
    if (data) *data = held ? buffer_->GetData() : nullptr;
    if (size) *size = held ? buffer_->GetSize() : 0;
    return held ? kGOk : kGFail;
}

uint32_t GLibCDBDataBinary::GetSize() { return buffer_.IsValid() ? buffer_->GetSize() : 0; }

uint8_t* GLibCDBDataBinary::GetData() { return buffer_.IsValid() ? buffer_->GetData() : nullptr; }

GResult GLibCDBDataLongArray::SetAt(int32_t value, int32_t index) {
    if (!Reach(values_, index)) return kGFail;
    values_[size_t(index)] = value;
    return kGOk;
}

int32_t GLibCDBDataLongArray::GetAt(int32_t index) {
    // A read past the end also grows the array, so GetCount can rise after it.
    if (!Reach(values_, index)) return 0;
    return values_[size_t(index)];
}

GResult GLibCDBDataStringArray::SetAt(const char* text, int32_t index) {
    if (!Reach(values_, index)) return kGFail;
    values_[size_t(index)] = text ? text : "";
    return kGOk;
}

const char* GLibCDBDataStringArray::GetAt(int32_t index) {
    if (!Reach(values_, index)) return "";
    // The pointer lasts until this element is set again or the array grows.
    return values_[size_t(index)].c_str();
}

namespace {

template <class Item>
IGCDBData* NewNamed(std::string_view name) {
    // Returned with no reference held; MakeCDBData wraps it in a ref_ptr at once.
    auto* item = new Item;
    item->SetValidName(name);
    return item;
}

}  // namespace

IGCDBData* NewCDBData(int32_t type, std::string_view name) {
    switch (type) {
        case kCDBLong: return NewNamed<GLibCDBDataLong>(name);
        case kCDBLongArray: return NewNamed<GLibCDBDataLongArray>(name);
        case kCDBString: return NewNamed<GLibCDBDataString>(name);
        case kCDBStringArray: return NewNamed<GLibCDBDataStringArray>(name);
        case kCDBBinary: return NewNamed<GLibCDBDataBinary>(name);
        default: return nullptr;
    }
}

ref_ptr<IGCDBData> MakeCDBData(int32_t type) { return ref_ptr<IGCDBData>(NewCDBData(type, {})); }
