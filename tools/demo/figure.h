#pragma once
#include <cstdint>

#include "tools/demo/canvas.h"

// The story's characters, drawn from shapes in a figure space of 300 × 560 pixels (head
// at the top, cut off at the thighs), at any scale and offset. A figure is drawn in two
// layers, as a stand picture file keeps them: the body without facial features, and the
// face (brows, eyes, mouth) inside the face area.
namespace figure {

inline constexpr float kWidth = 300;
inline constexpr float kHeight = 560;
// The area of the face layer in figure space.
inline constexpr float kFaceLeft = 98, kFaceTop = 70, kFaceRight = 202, kFaceBottom = 154;

enum class Hair { kLong, kBob, kCap };
enum class Cloth { kCoat, kDress, kSailor, kSweater, kWorkJacket };
enum class Pose { kArmsDown, kHandOnChest };
enum class Mood { kCalm, kSmile, kSad, kSurprised, kAngry, kThinking, kShy, kDetermined };
// The state of the eyes: open, half closed, closed (blink frames 0, 1, 2).
enum class Eyes { kOpen, kHalf, kClosed };

struct Character {
    uint32_t skin;
    uint32_t hair;
    uint32_t eyes;
    Hair hairStyle;
    bool aged;  // lines on the face, a beard
};

// Where figure space lands on the canvas: canvas = offset + figure × scale.
struct Placement {
    float x = 0;
    float y = 0;
    float scale = 1;
};

void DrawBody(Canvas& canvas, const Character& who, Cloth cloth, Pose pose, const Placement& at);
void DrawFace(Canvas& canvas, const Character& who, Mood mood, Eyes eyes, const Placement& at);
// True for the moods whose eyes are drawn open (and can blink).
bool HasOpenEyes(Mood mood);

}  // namespace figure
