#pragma once
#include <memory>

#include "runtime/sound/sound_codec.h"

// IMA ADPCM (format tag 0x11) to 16-bit PCM. The length is the "fact" chunk's sample
// count, or what the data's blocks hold when the file has none; seeks land on the exact
// frame by decoding its block and dropping the frames before it.
std::unique_ptr<SoundCodecStream> OpenImaAdpcmCodec(GLibWavStream& view);
