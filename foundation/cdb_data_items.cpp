#include "foundation/cdb_data_items.h"

namespace {

// Grows a vector to hold index; false for an index outside what an array may hold.
template <class T>
bool Reach(std::vector<T>& values, int32_t index) {
    if (index < 0 || index >= kCDBMaxArrayCount) return false;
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
    return values_[size_t(index)].c_str();
}

bool GLibCDBDataLong::CopyFrom(const GLibCDBDataLong& other) {
    CopyKeyFrom(other);
    value_ = other.value_;
    return true;
}

bool GLibCDBDataString::CopyFrom(const GLibCDBDataString& other) {
    CopyKeyFrom(other);
    text_ = other.text_;
    return true;
}

bool GLibCDBDataBinary::CopyFrom(GLibCDBDataBinary& other) {
    CopyKeyFrom(other);
    buffer_ = NewBufferWith(other.GetData(), other.GetSize());
    return buffer_.IsValid();
}

bool GLibCDBDataLongArray::CopyFrom(const GLibCDBDataLongArray& other) {
    CopyKeyFrom(other);
    values_ = other.values_;
    return true;
}

bool GLibCDBDataStringArray::CopyFrom(const GLibCDBDataStringArray& other) {
    CopyKeyFrom(other);
    values_ = other.values_;
    return true;
}

namespace {

template <class Item>
ref_ptr<IGCDBData> Clone(IGCDBData* item) {
    ref_ptr<Item> copy(new Item);
    if (!copy->CopyFrom(*static_cast<Item*>(item))) return ref_ptr<IGCDBData>();
    return ref_ptr<IGCDBData>(copy);
}

}  // namespace

// Every item in a tree is one of these classes: MakeCDBData is the only maker.
ref_ptr<IGCDBData> CloneCDBData(IGCDBData* item) {
    switch (item->GetType()) {
        case kCDBLong: return Clone<GLibCDBDataLong>(item);
        case kCDBLongArray: return Clone<GLibCDBDataLongArray>(item);
        case kCDBString: return Clone<GLibCDBDataString>(item);
        case kCDBStringArray: return Clone<GLibCDBDataStringArray>(item);
        case kCDBBinary: return Clone<GLibCDBDataBinary>(item);
        default: return ref_ptr<IGCDBData>();
    }
}

ref_ptr<IGCDBData> MakeCDBData(int32_t type) {
    switch (type) {
        case kCDBLong: return ref_ptr<IGCDBData>(new GLibCDBDataLong);
        case kCDBLongArray: return ref_ptr<IGCDBData>(new GLibCDBDataLongArray);
        case kCDBString: return ref_ptr<IGCDBData>(new GLibCDBDataString);
        case kCDBStringArray: return ref_ptr<IGCDBData>(new GLibCDBDataStringArray);
        case kCDBBinary: return ref_ptr<IGCDBData>(new GLibCDBDataBinary);
        default: return ref_ptr<IGCDBData>();
    }
}
