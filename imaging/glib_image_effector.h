#pragma once
#include "imaging/ig_image_effector.h"

// Stateless: each Apply builds a new image.
class GLibImageEffector : public GLibUnknown<IGImageEffector> {
public:
    [[nodiscard]] GResult Apply(const ImageEffectParams* params, IGBg* source, ref_ptr<IGBg>* out) override;
};
