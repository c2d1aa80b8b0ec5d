#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "foundation/cdb_data.h"
#include "foundation/cdb_key.h"

// The five item classes of the configuration database. An item keeps its own key (what
// it reports and what a save writes) apart from the key its node stores it under.
template <class I, int32_t kType>
class GLibCDBDataItem : public GLibUnknown<I> {
public:
    const char* GetName() override { return key_.GetName().c_str(); }
    [[nodiscard]] GResult SetName(const char* name) override { return key_.SetName(name ? name : ""); }
    int32_t GetType() override { return kType; }
    // For a name known to be valid: no check, no report.
    void SetValidName(std::string_view name) { key_ = keyName(name); }

private:
    keyName key_;
};

class GLibCDBDataLong : public GLibCDBDataItem<IGCDBDataLong, kCDBLong> {
public:
    [[nodiscard]] GResult SetValue(int32_t value) override;
    int32_t GetValue() override { return value_; }

private:
    int32_t value_ = 0;
};

class GLibCDBDataString : public GLibCDBDataItem<IGCDBDataString, kCDBString> {
public:
    [[nodiscard]] GResult SetString(const char* text) override;
    const char* GetString() override { return text_.c_str(); }

private:
    std::string text_;
};

class GLibCDBDataBinary : public GLibCDBDataItem<IGCDBDataBinary, kCDBBinary> {
public:
    [[nodiscard]] GResult SetBuffer(IGBuffer* buffer) override;
    [[nodiscard]] GResult SetBytes(const void* data, uint32_t size) override;
    [[nodiscard]] GResult GetBuffer(ref_ptr<IGBuffer>& out) override;
    [[nodiscard]] GResult GetBytes(const uint8_t** data, uint32_t* size) override;
    uint32_t GetSize() override;
    uint8_t* GetData() override;

private:
    ref_ptr<IGBuffer> buffer_;
};

class GLibCDBDataLongArray : public GLibCDBDataItem<IGCDBDataLongArray, kCDBLongArray> {
public:
    GLibCDBDataLongArray() { values_.reserve(10); }
    [[nodiscard]] GResult SetAt(int32_t value, int32_t index) override;
    int32_t GetAt(int32_t index) override;
    uint32_t GetCount() override { return uint32_t(values_.size()); }

private:
    std::vector<int32_t> values_;
};

class GLibCDBDataStringArray : public GLibCDBDataItem<IGCDBDataStringArray, kCDBStringArray> {
public:
    GLibCDBDataStringArray() { values_.reserve(10); }
    [[nodiscard]] GResult SetAt(const char* text, int32_t index) override;
    const char* GetAt(int32_t index) override;
    uint32_t GetCount() override { return uint32_t(values_.size()); }

private:
    std::vector<std::string> values_;
};

// A new item of the type with its initial value; empty for a code that names no item.
ref_ptr<IGCDBData> MakeCDBData(int32_t type);
// The same with a name known to be valid, as a new object nothing holds yet; null for a
// code that names no item.
IGCDBData* NewCDBData(int32_t type, std::string_view name);
