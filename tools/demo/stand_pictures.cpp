#include <string>
#include <vector>

#include "tools/demo/cast.h"
#include "tools/demo/demo_parts.h"
#include "tools/demo/figure.h"
#include "tools/demo/stx_writer.h"

namespace {

using namespace figure;

// A stand is as wide as the screen: the layer places it by its left edge, so the figure
// stands in the middle and moves with the layer. The close-up variant shows the upper body
// larger, its bottom cut by the screen.
constexpr GRect kStand = {0, 0, 800, 600};
constexpr Placement kNormal = {250, 40, 1.0f};
constexpr Placement kLarge = {400 - 150 * 1.6f, 20, 1.6f};

struct FaceEntry {
    int number;
    int base;
    Mood mood;
};

struct ClothEntry {
    const char* name;
    Cloth cloth;
};

struct Who {
    const char* file;
    Character look;
    std::vector<ClothEntry> cloths;
    std::vector<FaceEntry> faces;
};

const Who kCast[] = {
    {"mio",
     cast::kMio,
     {{"coat", Cloth::kCoat}, {"dress", Cloth::kDress}},
     {{1, 0, Mood::kCalm}, {2, 0, Mood::kSmile}, {3, 0, Mood::kSad}, {4, 0, Mood::kSurprised}, {5, 0, Mood::kAngry},
      {6, 0, Mood::kThinking}, {11, 1, Mood::kShy}, {12, 1, Mood::kDetermined}, {13, 1, Mood::kSmile}}},
    {"sara",
     cast::kSara,
     {{"uniform", Cloth::kSailor}, {"casual", Cloth::kSweater}},
     {{1, 0, Mood::kCalm}, {2, 0, Mood::kSmile}, {3, 0, Mood::kSad}, {4, 0, Mood::kSurprised}, {5, 0, Mood::kAngry},
      {6, 0, Mood::kThinking}, {11, 1, Mood::kShy}, {12, 1, Mood::kDetermined}, {13, 1, Mood::kSmile}}},
    {"genzo",
     cast::kGenzo,
     {{"work", Cloth::kWorkJacket}},
     {{1, 0, Mood::kCalm}, {2, 0, Mood::kSmile}, {5, 0, Mood::kAngry}, {6, 0, Mood::kThinking}}},
};

// The rectangle of figure space [x0, y0, x1, y1] on the stand, cut to the stand.
GRect OnStand(const Placement& at, float x0, float y0, float x1, float y1) {
    GRect r{int32_t(at.x + x0 * at.scale), int32_t(at.y + y0 * at.scale), int32_t(at.x + x1 * at.scale + 0.999f),
            int32_t(at.y + y1 * at.scale + 0.999f)};
    return IntersectRect(r, kStand);
}

// The placement that draws into a picture whose top-left corner is at rect's on the stand.
Placement Local(const Placement& at, const GRect& rect) { return {at.x - float(rect.left), at.y - float(rect.top), at.scale}; }

std::vector<uint8_t> StandFile(DemoKit& kit, const Who& who, const Placement& at, const std::string& name) {
    StxWriter stx(kStand);
    const GRect bodyRect = OnStand(at, 30, 10, kWidth - 30, kHeight);
    const GRect faceRect = OnStand(at, kFaceLeft, kFaceTop, kFaceRight, kFaceBottom);
    for (const ClothEntry& cloth : who.cloths) {
        for (int base = 0; base < 2; ++base) {
            const std::string layer = "body" + std::to_string(base) + "_" + cloth.name;
            Canvas body(bodyRect.Width(), bodyRect.Height());
            DrawBody(body, who.look, cloth.cloth, base ? Pose::kHandOnChest : Pose::kArmsDown, Local(at, bodyRect));
            stx.AddLayer(layer, layer + ".pgx", EncodePicture(layer + ".pgx", body.Image(), nullptr), bodyRect);
            stx.SetBody(base, cloth.name, layer);
        }
    }
    for (const FaceEntry& face : who.faces) {
        std::vector<std::string> frames;
        const int count = HasOpenEyes(face.mood) ? 3 : 1;
        for (int frame = 0; frame < count; ++frame) {
            const std::string layer = "face" + std::to_string(face.number) + "_" + std::to_string(frame);
            Canvas picture(faceRect.Width(), faceRect.Height());
            DrawFace(picture, who.look, face.mood, Eyes(frame), Local(at, faceRect));
            // Face layers are PNG pictures: the loaders read either inside a stand file.
            std::vector<uint8_t> bytes = EncodePicture(layer + ".png", picture.Image(), nullptr);
            if (bytes.empty()) kit.Fail(name + ": " + layer + " cannot be encoded");
            stx.AddLayer(layer, layer + ".png", std::move(bytes), faceRect, frame == 0 && count > 1 ? "eye" : "");
            frames.push_back(layer);
        }
        stx.SetFace(face.number, face.base, frames);
    }
    return stx.Bytes(name);
}

}  // namespace

void AddStandPictures(DemoKit& kit) {
    for (const Who& who : kCast) {
        for (bool large : {false, true}) {
            const std::string name = std::string("stand/") + (large ? "l_" : "") + who.file + ".stx";
            std::vector<uint8_t> bytes = StandFile(kit, who, large ? kLarge : kNormal, name);
            if (bytes.empty()) kit.Fail(name + ": the stand file cannot be written");
            kit.Content().AddEntry(kPicArchive, name, std::move(bytes));
        }
    }
}
