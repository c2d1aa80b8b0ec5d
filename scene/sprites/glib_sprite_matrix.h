#pragma once
#include <cstdint>

#include "foundation/glib_object.h"
#include "foundation/status.h"

class GLibSprite;

// The transform object each sprite carries: a scale that Apply turns into the sprite's
// local matrix, about the sprite's centre (GLibSprite::UpdateCenter). A fresh object
// applied to a sprite gives it the identity matrix, which still counts as a matrix.
class GLibSpriteMatrix : public GLibObject {
public:
    GLibSpriteMatrix();

    void SetScale(float x, float y);
    // Builds the matrix and hands it to the sprite (SetMatrix). Returns 0.
    [[nodiscard]] GResult Apply(GLibSprite* sprite);
    // The matrix built by the last Apply (the identity before).
    const float* GetMatrix() const { return matrix_; }

private:
    float scaleX_ = 1.0f;
    float scaleY_ = 1.0f;
    float matrix_[16];
};
