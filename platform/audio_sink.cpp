/*
 * Defines the virtual destructor that lets owners delete sinks through AudioSink pointers.
 */
#include "platform/audio_sink.h"

namespace platform {

AudioSink::~AudioSink() = default;

}  // namespace platform
