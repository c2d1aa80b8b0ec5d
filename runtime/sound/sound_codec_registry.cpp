/*
 * Maps WAVE format tags to the functions that open their codecs, through one shared instance that
 * starts out with the built-in ones.
 */
#include "runtime/sound/sound_codec_registry.h"

#include "runtime/sound/ima_adpcm_codec.h"
#include "runtime/sound/vorbis_codec.h"

SoundCodecRegistry::SoundCodecRegistry() {
    codecs_[kWaveFormatImaAdpcm] = &OpenImaAdpcmCodec;
    codecs_[kWaveFormatVorbis] = &OpenVorbisCodec;
}

SoundCodecRegistry& SoundCodecRegistry::Get() {
    // Constructed once, on the first call, even if several threads arrive together.
    static SoundCodecRegistry registry;
    return registry;
}

void SoundCodecRegistry::Register(uint16_t formatTag, SoundCodecOpen open) {
    if (open) codecs_[formatTag] = open;
    else codecs_.erase(formatTag);
}

SoundCodecOpen SoundCodecRegistry::Find(uint16_t formatTag) const {
    auto it = codecs_.find(formatTag);
    return it == codecs_.end() ? nullptr : it->second;
}
