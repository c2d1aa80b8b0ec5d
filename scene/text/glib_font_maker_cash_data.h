/*
 * Holds one composed glyph with its cell and metrics as a cache entry; Set replaces all three
 * together, and Get fills only the outputs that are not null.
 */
#pragma once
#include "scene/text/ig_font_maker_cash_data.h"

class GLibFontMakerCashData : public GLibUnknown<IGFontMakerCashData> {
public:
    void Set(IGBg* image, const GRect& cell, const GlyphMetrics& metrics) override {
        image_ = ref_ptr<IGBg>(image);
        cell_ = cell;
        metrics_ = metrics;
    }
    void Get(ref_ptr<IGBg>* image, GRect* cell, GlyphMetrics* metrics) override {
        if (image) *image = image_;
        if (cell) *cell = cell_;
        if (metrics) *metrics = metrics_;
    }

private:
    ref_ptr<IGBg> image_;
    GRect cell_;
    GlyphMetrics metrics_;
};
