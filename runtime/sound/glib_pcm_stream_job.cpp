/*
 * Drives a stream from the job tree: begin on attach, tick per Process, end once on Terminate.
 */
#include "runtime/sound/glib_pcm_stream_job.h"

#include "runtime/sound/glib_pcm_stream.h"

void GLibPcmStreamJob::OnAttach() {
    if (stream_) stream_->Begin();
}

void GLibPcmStreamJob::Process() {
    if (stream_ && !stream_->Tick()) (void)Detach();  // infallible
}

void GLibPcmStreamJob::Terminate() {
    if (stream_) stream_->End();
    stream_ = nullptr;
}
