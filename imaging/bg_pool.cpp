#include "imaging/bg_pool.h"

#include <algorithm>

#include "imaging/create_bg.h"

namespace {

// The pool's own reference is the only one left.
bool IsFree(IGBg* image) {
    image->AddRef();
    return image->Release() == 1;
}

bool Fits(IGBg* image, int32_t width, int32_t height, uint8_t alpha) {
    int32_t w = 0, h = 0;
    (void)image->GetSize(&w, &h);  // infallible
    return w == width && h == height && image->HasAlpha() == alpha;
}

}  // namespace

ref_ptr<IGBg> BgPool::Take(int32_t width, int32_t height, uint8_t alpha) {
    // A handed-out image gets a holder of its own, so that its users' references show in
    // the image's count and not only in the pool's holder.
    for (const ref_ptr<IGBg>& image : images_)
        if (IsFree(image.Get()) && Fits(image.Get(), width, height, alpha)) return ref_ptr<IGBg>(image.Get());
    ref_ptr<IGBg> made = CreateBg(width, height, alpha, 0);
    if (!made || !made->GetBits()) return {};
    if (images_.size() < capacity_) {
        images_.push_back(made);
    } else {
        // A free image of another size makes room for the new one.
        const auto spare = std::find_if(images_.begin(), images_.end(),
                                        [](const ref_ptr<IGBg>& image) { return IsFree(image.Get()); });
        if (spare != images_.end()) *spare = made;
    }
    return ref_ptr<IGBg>(made.Get());
}
