#pragma once
#include <cstdint>
#include <vector>

#include "foundation/glib_object.h"

// A byte ring that holds converted PCM until the decoder's reader takes it.
class GLibRingBuffer : public GLibObject {
public:
    explicit GLibRingBuffer(uint32_t capacity) : bytes_(capacity) {}

    // Stores what fits; a full ring is reported and stores nothing.
    uint32_t AddData(const uint8_t* data, uint32_t count);
    uint32_t ReadData(uint8_t* buffer, uint32_t count);
    // Empty, with the bytes zeroed.
    void Clear();

    uint32_t GetStored() const { return stored_; }
    uint32_t GetCapacity() const { return static_cast<uint32_t>(bytes_.size()); }

private:
    std::vector<uint8_t> bytes_;
    uint32_t read_ = 0;
    uint32_t stored_ = 0;
};
