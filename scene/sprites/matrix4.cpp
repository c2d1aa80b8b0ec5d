/*
 * Does the 4 by 4 float arithmetic behind sprite transforms: building, combining and inverting
 * matrices, and sending points through them. Products, points and inverses are gathered in locals
 * and copied out last, so the output may share storage with an input.
 */
#include "scene/sprites/matrix4.h"

#include <cmath>
#include <cstring>
#include <utility>

void MatrixIdentity(float out[16]) {
    std::memset(out, 0, 16 * sizeof(float));
    out[0] = out[5] = out[10] = out[15] = 1.0f;
}

void MatrixSetTranslation(float out[16], float x, float y, float z) {
    MatrixIdentity(out);
    out[12] = x;
    out[13] = y;
    out[14] = z;
}

void MatrixMultiply(float out[16], const float a[16], const float b[16]) {
    float r[16];
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j) {
            r[i * 4 + j] = a[i * 4] * b[j] + a[i * 4 + 1] * b[4 + j] + a[i * 4 + 2] * b[8 + j] + a[i * 4 + 3] * b[12 + j];
        }
    }
    std::memcpy(out, r, sizeof r);
}

bool TransformPoint(const float m[16], const GVector3& p, GVector3* out) {
    const float w = p.x * m[3] + p.y * m[7] + p.z * m[11] + m[15];
    if (w == 0.0f) return false;
    const GVector3 r{(p.x * m[0] + p.y * m[4] + p.z * m[8] + m[12]) / w,
                     (p.x * m[1] + p.y * m[5] + p.z * m[9] + m[13]) / w,
                     (p.x * m[2] + p.y * m[6] + p.z * m[10] + m[14]) / w};
    if (!std::isfinite(r.x) || !std::isfinite(r.y) || !std::isfinite(r.z)) return false;
    *out = r;
    return true;
}

bool MatrixInverse(float out[16], const float m[16]) {
    // Decomposition in place: the rows are swapped as pivoting asks, each chosen by its
    // candidate's size relative to its row's largest element.
    float lu[4][4];
    float scale[4];
    int order[4];
    for (int i = 0; i < 4; ++i) {
        float largest = 0.0f;
        for (int j = 0; j < 4; ++j) {
            lu[i][j] = m[i * 4 + j];
            largest = std::fmax(largest, std::fabs(lu[i][j]));
        }
        // A largest element of 0 would make the scale infinite and an infinite one would make it
        // 0, so both stop here.
        if (!(largest > 0.0f) || !std::isfinite(largest)) return false;
        scale[i] = 1.0f / largest;
    }
    for (int k = 0; k < 4; ++k) {
        int pivot = k;
        float best = -1.0f;
        for (int i = k; i < 4; ++i) {
            // If two rows begin with 1 but their largest elements are 1000 and 2, the candidates
            // are 0.001 and 0.5, and the second row is chosen.
            const float candidate = scale[i] * std::fabs(lu[i][k]);
            if (candidate > best) {
                best = candidate;
                pivot = i;
            }
        }
        if (lu[pivot][k] == 0.0f) return false;
        if (pivot != k) {
            // Whole rows move, with the multipliers already stored left of column k, so
            // substitution can apply every swap to v beforehand.
            std::swap(lu[pivot], lu[k]);
            std::swap(scale[pivot], scale[k]);
        }
        order[k] = pivot;
        for (int i = k + 1; i < 4; ++i) {
            // The multiplier replaces the entry it eliminates: L lies below the diagonal, U on and
            // above it.
            lu[i][k] /= lu[k][k];
            for (int j = k + 1; j < 4; ++j) lu[i][j] -= lu[i][k] * lu[k][j];
        }
    }
    // Each unit vector, permuted as the rows were, through forward and back substitution;
    // its solution is a column of the inverse.
    float result[16];
    for (int column = 0; column < 4; ++column) {
        float v[4] = {};
        v[column] = 1.0f;
        for (int k = 0; k < 4; ++k) std::swap(v[k], v[order[k]]);
        // Row 0 needs no work and nothing is divided, because L's diagonal is an implied 1.
        for (int i = 1; i < 4; ++i) {
            for (int j = 0; j < i; ++j) v[i] -= lu[i][j] * v[j];
        }
        // Runs upwards because row i needs the solved values of the rows below it.
        for (int i = 3; i >= 0; --i) {
            for (int j = i + 1; j < 4; ++j) v[i] -= lu[i][j] * v[j];
            v[i] /= lu[i][i];
        }
        for (int i = 0; i < 4; ++i) {
            if (!std::isfinite(v[i])) return false;
            result[i * 4 + column] = v[i];
        }
    }
    std::memcpy(out, result, sizeof result);
    return true;
}
