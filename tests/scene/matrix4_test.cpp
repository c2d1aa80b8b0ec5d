/*
 * Checks the 4 x 4 matrix helpers on row vectors, where elements 12 to 14 hold the move and a
 * point is divided by its resulting w. Inverses are proved by multiplying back and by sending a
 * point there and back. Failing calls must return false with their output untouched, and products
 * are checked for order and for writing over an operand.
 */
#include "scene/sprites/matrix4.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

struct Named {
    std::string name;
    float m[16];
};

// Row-vector matrices: rotation with a move, a zoom, a shear, and a projection.
const Named kInvertible[] = {
    {"rotate30-move", {0.8660254f, 0.5f, 0, 0, -0.5f, 0.8660254f, 0, 0, 0, 0, 1, 0, 120, -40, 3, 1}},
    {"zoom", {2.5f, 0, 0, 0, 0, 0.25f, 0, 0, 0, 0, 1, 0, 400, 300, 0, 1}},
    {"shear", {1, 0.3f, 0, 0, 0.7f, 1, 0, 0, 0, 0, 2, 0, 0, 0, 0, 1}},
    {"projection", {1, 0, 0, 0.001f, 0, 1, 0, 0.002f, 0, 0, 1, 0, 10, 20, 0, 1}},
};

TEST(Matrix4, TheInverseTimesTheMatrixIsTheIdentity) {
    for (const Named& c : kInvertible) {
        SCOPED_TRACE(c.name);
        float inverse[16], product[16];
        ASSERT_TRUE(MatrixInverse(inverse, c.m));
        MatrixMultiply(product, c.m, inverse);
        // Elements 0, 5, 10 and 15 form the diagonal, hence i % 5.
        for (int i = 0; i < 16; ++i) EXPECT_NEAR(product[i], i % 5 == 0 ? 1.0f : 0.0f, 2e-5f) << i;
        // And a point makes the round trip.
        GVector3 there, back;
        // The projection case gives this point w = 1 + 0.007 - 0.006 = 1.001, so the way back
        // works only if both calls divide by w.
        ASSERT_TRUE(TransformPoint(c.m, {7, -3, 0}, &there));
        ASSERT_TRUE(TransformPoint(inverse, there, &back));
        EXPECT_NEAR(back.x, 7, 1e-3f);
        EXPECT_NEAR(back.y, -3, 1e-3f);
    }
}

TEST(Matrix4, SingularMatricesHaveNoInverseAndLeaveTheOutputAlone) {
    const Named singular[] = {
        {"zoom-0", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 400, 300, 0, 1}},
        {"zoom-x-0", {0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 5, 5, 0, 1}},
        {"equal-rows", {1, 2, 0, 0, 1, 2, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}},
        {"nan", {NAN, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}},
    };
    for (const Named& c : singular) {
        SCOPED_TRACE(c.name);
        float out[16];
        // Prefilled so that a write made before the matrix is found singular would show.
        for (float& v : out) v = 42.0f;
        EXPECT_FALSE(MatrixInverse(out, c.m));
        for (float v : out) EXPECT_EQ(v, 42.0f);
    }
}

TEST(Matrix4, APointSentToInfinityIsRefused) {
    // w = x * m[3] + m[15] is 0 at x = 1.
    const float m[16] = {1, 0, 0, -1, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    GVector3 out{9, 9, 9};
    EXPECT_FALSE(TransformPoint(m, {1, 5, 0}, &out));
    EXPECT_EQ(out.x, 9);
    // Here w = 1 - 0.5 = 0.5, so x = 0.5 / 0.5 = 1 and y = 5 / 0.5 = 10.
    ASSERT_TRUE(TransformPoint(m, {0.5f, 5, 0}, &out));
    EXPECT_FLOAT_EQ(out.x, 1.0f);
    EXPECT_FLOAT_EQ(out.y, 10.0f);
}

TEST(Matrix4, ProductsApplyTheLeftMatrixFirstAndMayOverwriteAnOperand) {
    float scale[16], move[16], m[16];
    MatrixIdentity(scale);
    scale[0] = 2;
    scale[5] = 3;
    MatrixSetTranslation(move, 10, 20, 0);
    MatrixMultiply(m, scale, move);  // scale, then move
    GVector3 p;
    ASSERT_TRUE(TransformPoint(m, {1, 1, 0}, &p));
    EXPECT_FLOAT_EQ(p.x, 12);
    EXPECT_FLOAT_EQ(p.y, 23);
    // The output is also the left operand, so no element may be overwritten while still needed.
    // Now the move is scaled too: (1 + 10) * 2 = 22 and (1 + 20) * 3 = 63.
    MatrixMultiply(move, move, scale);  // move, then scale, into an operand
    ASSERT_TRUE(TransformPoint(move, {1, 1, 0}, &p));
    EXPECT_FLOAT_EQ(p.x, 22);
    EXPECT_FLOAT_EQ(p.y, 63);
}

}  // namespace
