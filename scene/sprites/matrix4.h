#pragma once

// 4 by 4 matrices as 16 floats, row-major. Points are row vectors multiplied from the
// left (p × M), so the translation sits in elements 12, 13 and 14, and A × B applies A
// first, then B.

struct GVector3 {
    float x = 0;
    float y = 0;
    float z = 0;
};

void MatrixIdentity(float out[16]);
// The identity moved by (x, y, z).
void MatrixSetTranslation(float out[16], float x, float y, float z);
// out = a × b; out may be a or b.
void MatrixMultiply(float out[16], const float a[16], const float b[16]);
// The point through the matrix, divided by its w. False when w is 0 or the result is not
// finite (out is then left alone): a projection can send a point to infinity.
bool TransformPoint(const float m[16], const GVector3& p, GVector3* out);
// The inverse by LU decomposition with scaled partial pivoting. False for a singular
// matrix (a zoom of 0, a row of zeros) or one whose inverse is not finite; out is then
// left alone.
bool MatrixInverse(float out[16], const float m[16]);
