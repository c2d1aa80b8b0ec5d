#pragma once
#include <cstdint>

// Row kernels that change only the alpha channel, or convert between straight and
// premultiplied colour. m is a mask byte; colour channels stay unless said otherwise.
//   ScaleAlphaSpan (amount a)    alpha floor(da × (255 − a) / 256)
//   AlphaFromColourKey           alpha 0 where the pixel's low 24 bits equal the key (a key with
//                                a non-zero top byte matches nothing), otherwise 255
//   SetAlphaFromMask             alpha m
//   EraseAlphaByMask             alpha floor(da × (255 − m) / 256)
//   EraseAlphaByMaskOpacity      alpha floor(da × (65535 − a' × m) / 65536), a' = op + (op >> 7)
//   EraseAlphaByMask64           alpha floor(da × (64 − m) / 64), m 0-64 (more counts as 64)
//   EraseAlphaByMask64Opacity    alpha floor(da × (16384 − a' × m) / 16384), m as above
//   PremultiplySpan              each colour channel floor(ch × da / 256)
//   UnpremultiplySpan            each colour channel min(255, floor(255 × ch / da)), 0 when da is 0
//   FlattenOntoColour            the pixel laid over the colour: cc + floor((dc − cc) × da / 256),
//                                alpha 255
void ScaleAlphaSpan(uint32_t* row, int32_t count, uint32_t amount);
void AlphaFromColourKey(uint32_t* row, int32_t count, uint32_t key);
void SetAlphaFromMask(uint32_t* row, const uint8_t* mask, int32_t count);
void EraseAlphaByMask(uint32_t* row, const uint8_t* mask, int32_t count);
void EraseAlphaByMaskOpacity(uint32_t* row, const uint8_t* mask, int32_t count, uint32_t opacity);
void EraseAlphaByMask64(uint32_t* row, const uint8_t* mask, int32_t count);
void EraseAlphaByMask64Opacity(uint32_t* row, const uint8_t* mask, int32_t count, uint32_t opacity);
void PremultiplySpan(uint32_t* row, int32_t count);
void UnpremultiplySpan(uint32_t* row, int32_t count);
void FlattenOntoColour(uint32_t* row, uint32_t colour, int32_t count);

// The colour-key form installed with the conditional-move feature bit (written with SSE2
// compares): it compares only the low 24 bits of key and pixel, so a key with a non-zero top
// byte matches like the key without it.
void AlphaFromColourKeyCmov(uint32_t* row, int32_t count, uint32_t key);

// An SSE2 form of PremultiplySpan with exactly the plain result (installed with the SSE2
// feature bit).
void PremultiplySpanSse2(uint32_t* row, int32_t count);
// Its AVX2 form, with the same result (installed with the AVX2 feature bit).
void PremultiplySpanAvx2(uint32_t* row, int32_t count);
