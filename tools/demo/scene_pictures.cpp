/*
 * Paints the background pictures, the event pictures with their thumbnails, and two overlays, and
 * adds them to the kit. Two tables drive most of the work: a background row names a scene for
 * PaintScene, while an event row names a function that starts from such a scene and paints figures
 * or light over it. AddScenePictures walks both tables, so a new picture needs only a new row. In
 * the paint functions the order of calls is the depth: what is drawn later covers what came
 * before.
 */
#include <string>

#include "imaging/shrink_bg.h"
#include "tools/demo/cast.h"
#include "tools/demo/demo_parts.h"
#include "tools/demo/scenery.h"
#include "tools/demo/scenes.h"

namespace {

using namespace figure;

// Has the 4 : 3 shape that Thumbnail cuts out, so shrinking does not distort the picture.
constexpr GSize kThumb = {128, 96};

struct Background {
    const char* path;
    Scene scene;
    const char* archive;
};

// The background table's pictures ("bg/" + its file names), in several picture formats.
const Background kBackgrounds[] = {
    {"bg/lighthouse_night.pgx", Scene::kLighthouseNight, kPicArchive},
    {"bg/cape.jpg", Scene::kCape, kPicArchive},
    {"bg/shore.pgx", Scene::kShore, kPicArchive},
    {"bg/lighthouse_dawn.jpg", Scene::kLighthouseDawn, kPicArchive},
    {"bg/lamp_room.bmp", Scene::kLampRoom, kPicArchive},
    {"bg/town.pgx", Scene::kTown, kPicArchive},
    {"bg/harbor.png", Scene::kHarbor, kPicArchive},
    {"bg/storm.pgx", Scene::kStorm, kPicArchive},
    {"bg/hill.jpg", Scene::kHill, kPicArchive},
    {"bg/festival.pgx", Scene::kFestival, kThirdArchive},
    {"bg/bg029a.pgx", Scene::kDusk, kPicArchive},
};

Canvas CatAsleep() {
    Canvas c = PaintScene(Scene::kShore);
    // Drawn before the cat, so the light stays behind it.
    scenery::Glow(c, 430, 470, 160, 0x60E8F0FF);
    PaintCat(c, 430, 470, 90, false);
    return c;
}

Canvas CatAwake() {
    Canvas c = PaintScene(Scene::kShore);
    // The ellipse spans y from 440 to 680, the same range as its gradient; the part below 600
    // falls outside the picture.
    c.Fill(EllipseContour(400, 560, 360, 120), VerticalGradient(0xFF4A4C50, 0xFF1A1C20, 440, 680));
    PaintCat(c, 400, 300, 150, true);
    scenery::Vignette(c, 0.5f);
    return c;
}

Canvas Lamp() {
    Canvas c = PaintScene(Scene::kLampRoom);
    // Body and face share one placement, or the face would slip off the head. The glow comes after
    // both, so its light also falls on what it reaches of the figure, from x = 420 on.
    const Placement at{120, 120, 1.3f};
    DrawBody(c, cast::kMio, Cloth::kCoat, Pose::kHandOnChest, at);
    DrawFace(c, cast::kMio, Mood::kDetermined, Eyes::kOpen, at);
    scenery::Glow(c, 620, 250, 200, 0x60FFE6A0);
    return c;
}

Canvas Beam() {
    Canvas c = PaintScene(Scene::kLighthouseNight);
    // The base at 372 and the height of 252 put the tower's top at y = 120. As y grows downwards,
    // the angle of -0.05 lifts the right beam and lowers the left one.
    scenery::Lighthouse(c, 576, 372, 252, true, -0.05f);
    return c;
}

Canvas Letter() {
    Canvas c = PaintScene(Scene::kHarbor);
    const Placement at{300, 90, 1.15f};
    DrawBody(c, cast::kSara, Cloth::kSweater, Pose::kHandOnChest, at);
    DrawFace(c, cast::kSara, Mood::kShy, Eyes::kHalf, at);
    c.Fill(Contour{{420, 330}, {500, 312}, {512, 372}, {432, 390}}, VerticalGradient(0xFFFFFDF6, 0xFFE8E0D0, 312, 390));
    // The four lines climb 13 pixels over 58, close to the slope of the paper's top edge, 18 over
    // 80.
    for (int i = 0; i < 4; ++i) c.Fill(LinePath({438, 340.0f + float(i) * 10}, {496, 327.0f + float(i) * 10}, 1), Solid(0x80404A5A));
    return c;
}

Canvas Festival() {
    Canvas c = PaintScene(Scene::kFestival);
    // Three figures and the cat, dark against the stalls' light.
    Canvas figures(c.Width(), c.Height());
    const Character people[3] = {cast::kSara, cast::kGenzo, cast::kMio};
    const Cloth cloths[3] = {Cloth::kSweater, Cloth::kWorkJacket, Cloth::kCoat};
    for (int i = 0; i < 3; ++i) DrawBody(figures, people[i], cloths[i], Pose::kArmsDown, {120.0f + float(i) * 200, 230, 0.7f});
    PaintCat(figures, 700, 560, 40, false);
    // Keeps the alpha of a pixel and replaces its colour, which turns the figures into flat
    // silhouettes with their edges intact. They need a canvas of their own: on c the same loop
    // would blot out the whole scene.
    for (int32_t y = 0; y < figures.Height(); ++y)
        for (int32_t x = 0; x < figures.Width(); ++x) figures.Row(y)[x] = (figures.Row(y)[x] & 0xFF000000) | 0x00140E18;
    c.Draw(figures, 0, 0);
    return c;
}

struct EventPicture {
    const char* path;
    const char* thumbnail;
    Canvas (*paint)();
    const char* archive;
};

Canvas Panorama() { return PaintScene(Scene::kTown, 1400, 600); }

// The event picture table's pictures (numbers 10, 11, 20, 21, 30, 40, 50; pictures of one
// ten form one group of the gallery) and their thumbnails.
const EventPicture kEvents[] = {
    {"ev/cat_sleep.pgx", "thumb/ev10.png", &CatAsleep, kPicArchive},
    {"ev/cat_wake.bmp", "thumb/ev11.png", &CatAwake, kPicArchive},
    {"ev/lamp.pgx", "thumb/ev20.png", &Lamp, kPicArchive},
    {"ev/beam.jpg", "thumb/ev21.jpg", &Beam, kPicArchive},
    {"ev/letter.jpg", "thumb/ev30.jpg", &Letter, kPicArchive},
    {"ev/panorama.pgx", "thumb/ev40.png", &Panorama, kPicArchive},
    {"ev/festival.png", "thumb/ev50.png", &Festival, kThirdArchive},
};

// The 4 : 3 middle of the picture at thumbnail size.
Canvas Thumbnail(const Canvas& picture) {
    // The full height is kept and the sides are cut equally. The 1400 × 600 panorama gives a width
    // of 800 and an offset of -300, so columns 300 to 1099 remain; an 800 × 600 picture is taken
    // whole.
    const int32_t height = picture.Height(), width = height * 4 / 3;
    Canvas middle(width, height, 0, false);
    middle.Draw(picture, -(picture.Width() - width) / 2, 0);
    ref_ptr<IGBg> small;
    Canvas thumb(kThumb.width, kThumb.height, 0, false);
    // If shrinking fails, the thumbnail keeps its plain first fill and is still returned.
    if (GSucceeded(ShrinkBg(middle.Image(), &kThumb, &small))) thumb.Draw(small.Get(), 0, 0);
    return thumb;
}

Canvas Rain() {
    Canvas c(800, 600);
    Random random(301);
    for (int i = 0; i < 420; ++i) {
        // The ranges reach past the picture because streaks fall down and to the left: one
        // starting at x = 805 with length 40 ends at 793, inside the right edge. Starts above y =
        // 0 fill the top in the same way.
        const float x = random.Range(0, 900), y = random.Range(-40, 600), len = random.Range(16, 40);
        c.Fill(LinePath({x, y}, {x - len * 0.3f, y + len}, 1.2f), Solid(0x70D8E4F0));
    }
    return c;
}

Canvas HangingLantern() {
    Canvas c(120, 170);
    c.Fill(LinePath({60, 0}, {60, 40}, 2), Solid(0xFF201810));
    // With a radius of 60 around x = 60 the glow just fills the canvas width of 120. The body is
    // painted over its middle, and the caps come last to cover the body's ends.
    scenery::Glow(c, 60, 100, 60, 0x90FFB060);
    c.Fill(RoundRectContour(30, 40, 90, 160, 24), VerticalGradient(0xFFFF9A5A, 0xFFC8502A, 40, 160));
    for (float y : {70.0f, 100.0f, 130.0f}) c.Fill(RectContour(32, y, 88, y + 2), Solid(0x60401008));
    c.Fill(RectContour(40, 36, 80, 44), Solid(0xFF201810));
    c.Fill(RectContour(40, 156, 80, 164), Solid(0xFF201810));
    return c;
}

}  // namespace

void AddScenePictures(DemoKit& kit) {
    for (const Background& bg : kBackgrounds) kit.Picture(bg.path, PaintScene(bg.scene), nullptr, bg.archive);
    for (const EventPicture& ev : kEvents) {
        // Painted once and used twice, so the thumbnail shows the same picture. Both go to the
        // archive of the row.
        const Canvas picture = ev.paint();
        kit.Picture(ev.path, picture, nullptr, ev.archive);
        kit.Picture(ev.thumbnail, Thumbnail(picture), nullptr, ev.archive);
    }
    kit.Picture("ov/rain.png", Rain());
    kit.Picture("ov/lantern.png", HangingLantern());
}
