/*
 * Rebuilds a sprite's local matrix from the stored scale and hands it over, so a new scale reaches
 * the sprite only at the next Apply.
 */
#include "scene/sprites/glib_sprite_matrix.h"

#include "scene/sprites/glib_sprite.h"
#include "scene/sprites/matrix4.h"

GLibSpriteMatrix::GLibSpriteMatrix() { MatrixIdentity(matrix_); }

void GLibSpriteMatrix::SetScale(float x, float y) {
    scaleX_ = x;
    scaleY_ = y;
}

GResult GLibSpriteMatrix::Apply(GLibSprite* sprite) {
    MatrixIdentity(matrix_);
    if (scaleX_ != 1.0f || scaleY_ != 1.0f) {
        matrix_[0] = scaleX_;
        matrix_[5] = scaleY_;
        // Scaled about the centre c: p -> (p - c) M + c.
        const GVector3 c = sprite->UpdateCenter();
        if (c.x != 0.0f || c.y != 0.0f || c.z != 0.0f) {
            float toCentre[16], fromCentre[16];
            MatrixSetTranslation(toCentre, -c.x, -c.y, -c.z);
            MatrixSetTranslation(fromCentre, c.x, c.y, c.z);
            // Row vectors meet the leftmost factor first. With scale 2 and centre x 10, x = 15
            // becomes 5, then 10, then 20.
            MatrixMultiply(matrix_, toCentre, matrix_);
            MatrixMultiply(matrix_, matrix_, fromCentre);
        }
    }
    sprite->SetMatrix(matrix_);
    return kGOk;
}
