/*
 * Computes a shake's offset at a given time, as a sine or as a wave of four normalised arcs, and
 * parses comma-separated integer fields. The functions keep no state, so equal arguments give
 * equal offsets.
 */
#include "director/effects/shake_wave.h"

#include <cctype>
#include <cmath>

#include "foundation/decimal_text.h"

namespace {

float EdgedWave(const ShakeAxis& axis, int32_t edge, int64_t tau) {
    // A quarter period of 0 (a period between -3 and 3) has no arcs: the axis stays still.
    const int64_t q = axis.period / 4;
    if (q == 0) return 0.0f;
    // Each arc is the piece of a sine from 0 to k. A larger edge shortens it, which makes it
    // straighter, and dividing by norm brings its end back to 1.
    const float k = 1.5707950592041016f / float(edge * 5.0);
    const float norm = std::sin(k);
    // Quarter number and position within it: with period 400 and tau 250, q is 100, s is 2 and f
    // is 0.5, halfway down to the negative peak.
    const int64_t s = tau / q % 4;
    const float f = float(tau % q) / float(q);
    switch (s) {
    case 0: return std::sin(f * k) / norm;
    case 1: return std::sin((1.0f - f) * k) / norm;
    case 2: return -std::sin(f * k) / norm;
    case 3: return -std::sin((1.0f - f) * k) / norm;
    default: return 0.0f;  // before the wave's start
    }
}

}  // namespace

float ShakeOffset(const ShakeAxis& axis, int32_t edge, float envelope, int32_t t) {
    if (axis.period == 0) return 0.0f;
    // Summed in 64 bits so that a large phase cannot overflow.
    const int64_t tau = int64_t(t) + axis.phase;
    const float swing = float(axis.amplitude) * envelope;
    // Any other period, negative or short, gives a sine wave.
    if (edge == 0) return swing * std::sin(float(tau) * 6.283180236816406f / float(axis.period));
    return swing * EdgedWave(axis, edge, tau);
}

void ReadIntFields(const std::string& text, int32_t* out, int count) {
    size_t at = 0;
    for (int i = 0; i < count; ++i) {
        while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at]))) ++at;
        size_t digits = at;
        if (digits < text.size() && (text[digits] == '-' || text[digits] == '+')) ++digits;
        // A sign counts only with a digit after it.
        if (digits >= text.size() || !std::isdigit(static_cast<unsigned char>(text[digits]))) return;
        out[i] = ParseLeadingInt(std::string_view(text).substr(at));
        at = digits;
        while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at]))) ++at;
        // "10, -5" with count 3 sets the first two fields and stops here, leaving the third as it
        // was.
        if (at >= text.size() || text[at] != ',') return;
        ++at;
    }
}
