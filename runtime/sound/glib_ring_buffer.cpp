/*
 * Moves bytes through a fixed ring tracked by a read index and a stored count. The write index is
 * derived from those two, so a full ring and an empty one stay distinct.
 */
#include "runtime/sound/glib_ring_buffer.h"

#include <algorithm>
#include <cstring>

#include "foundation/error_report.h"

uint32_t GLibRingBuffer::AddData(const uint8_t* data, uint32_t count) {
    const uint32_t capacity = GetCapacity();
    const uint32_t room = capacity - stored_;
    if (room == 0) {
        ReportError("GLibRingBuffer::AddData :Buffer Overflow");
        return 0;
    }
    count = std::min(count, room);
    const uint32_t at = (read_ + stored_) % capacity;
    // The copy splits at the end of the storage: capacity 8, read 6, stored 1 and count 3 put one
    // byte at 7 and two at 0.
    const uint32_t head = std::min(count, capacity - at);
    std::memcpy(bytes_.data() + at, data, head);
    std::memcpy(bytes_.data(), data + head, count - head);
    stored_ += count;
    return count;
}

uint32_t GLibRingBuffer::ReadData(uint8_t* buffer, uint32_t count) {
    const uint32_t capacity = GetCapacity();
    count = std::min(count, stored_);
    if (count == 0) return 0;
    const uint32_t head = std::min(count, capacity - read_);
    std::memcpy(buffer, bytes_.data() + read_, head);
    std::memcpy(buffer + head, bytes_.data(), count - head);
    read_ = (read_ + count) % capacity;
    stored_ -= count;
    return count;
}

void GLibRingBuffer::Clear() {
    std::fill(bytes_.begin(), bytes_.end(), uint8_t(0));
    read_ = 0;
    stored_ = 0;
}
