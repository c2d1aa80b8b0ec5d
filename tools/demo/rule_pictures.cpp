#include <cmath>
#include <string>

#include "foundation/mem_stream.h"
#include "imaging/glib_alpha_map.h"
#include "tools/common/stream_bytes.h"
#include "tools/demo/demo_parts.h"

namespace {

constexpr int32_t kWidth = 800, kHeight = 600;
constexpr float kPi = 3.14159265f;

// Rule pictures of the scene transitions: the new scene appears first where the rule is
// dark. Each is an "AMAP" alpha map (one value a pixel) made from a formula.
struct Rule {
    const char* name;
    float (*value)(float x, float y);  // 0 to 1, x and y from 0 to 1
};

const Rule kRules[] = {
    {"rule/wipe_right.amap", [](float x, float) { return x; }},
    {"rule/circle.amap",
     [](float x, float y) { return std::min(1.0f, std::hypot((x - 0.5f) * 1.333f, y - 0.5f) / 0.834f); }},
    {"rule/blinds.amap", [](float, float y) { return std::fmod(y * 12, 1.0f); }},
    {"rule/diagonal.amap", [](float x, float y) { return (x + y) / 2; }},
    {"rule/clock.amap", [](float x, float y) { return (std::atan2(x - 0.5f, 0.5f - y) + kPi) / (2 * kPi); }},
    {"rule/dissolve.amap", [](float x, float y) { return FractalNoise(x * 60, y * 45, 401, 3); }},
};

}  // namespace

void AddRulePictures(DemoKit& kit) {
    for (const Rule& rule : kRules) {
        ref_ptr<GLibAlphaMap> map(new GLibAlphaMap);
        if (GFailed(map->Create(kWidth, kHeight))) {
            kit.Fail(std::string(rule.name) + ": the alpha map cannot be made");
            continue;
        }
        uint8_t* bits = map->GetBits();
        for (int32_t y = 0; y < kHeight; ++y)
            for (int32_t x = 0; x < kWidth; ++x)
                bits[y * kWidth + x] = uint8_t(std::clamp(rule.value((x + 0.5f) / kWidth, (y + 0.5f) / kHeight), 0.0f, 1.0f) * 255);
        ref_ptr<GLibMemStream> stream(new GLibMemStream);
        if (GFailed(map->Save(stream.Get()))) {
            kit.Fail(std::string(rule.name) + ": the alpha map cannot be written");
            continue;
        }
        kit.Content().AddEntry(kPicArchive, rule.name, StreamBytes(stream.Get()));
    }
    // A rule given as an ordinary picture: the transition builds the map from its brightness.
    Canvas waves(kWidth, kHeight, 0, false);
    waves.Fill(RectContour(0, 0, kWidth, kHeight), [](float x, float y) {
        const float v = std::clamp(0.5f + 0.5f * std::sin(x / 40 + 3 * std::sin(y / 90)) * 0.3f + (y / kHeight - 0.5f) * 0.9f, 0.0f, 1.0f);
        const uint32_t g = uint32_t(v * 255);
        return 0xFF000000 | g << 16 | g << 8 | g;
    });
    kit.Picture("rule/waves.png", waves);
}
