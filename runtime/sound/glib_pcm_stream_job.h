#pragma once
#include "runtime/glib_job.h"

class GLibPcmStream;

// The streamed sound's companion in the device's job tree: it begins the stream when it
// is attached, ticks it every timer update, and leaves when the tick says the sound is
// over. It points at its stream without a reference; the stream clears the pointer
// before it lets the job go.
class GLibPcmStreamJob : public GLibJob {
public:
    explicit GLibPcmStreamJob(GLibPcmStream* stream) : stream_(stream) {}

    void ForgetStream() { stream_ = nullptr; }

    void OnAttach() override;
    void Process() override;
    void Terminate() override;

private:
    GLibPcmStream* stream_;
};
