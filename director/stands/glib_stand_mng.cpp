/*
 * Keeps the stands of the current page, finds out which ones arrive, stay or leave, and moves them
 * to their places. SetStand adds arrivals to entering_ and ReleaseUnused adds unmarked stands to
 * leaving_; StartMoves needs both lists filled, since it counts from them who stands where.
 * Process then advances the moves each frame and removes a leaving stand once its move has ended.
 * The fade mode decides whether stands are placed at once or slide, and what counts as a change
 * while a page is staged.
 */
#include "director/stands/glib_stand_mng.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "director/stands/mv_bspline.h"
#include "scenario/plain_number.h"
#include "scene/transitions/scene_fades.h"

namespace {

constexpr int32_t kStandSlots = 10;
constexpr int32_t kSideX = 500;      // where stands enter from and leave to
constexpr int32_t kSpread = 400;     // the stands of a page stand across this width
constexpr int32_t kMoveMs = 700;
constexpr int32_t kHistoryMoveMs = 300;

// Counts the slots that hold a non-empty name; a null page has none.
int32_t CountStands(IGCDBNode* page) {
    if (!page) return 0;
    int32_t count = 0;
    for (int32_t i = 0; i < kStandSlots; ++i) {
        IGCDBData* name = page->FindData(("plane/stand/" + std::to_string(i) + "/name").c_str());
        if (name && name->GetType() == kCDBString && *static_cast<IGCDBDataString*>(name)->GetString()) ++count;
    }
    return count;
}

// The page's stand items: "name", "cloth", "face" and the "plane_info" placement.
struct StandItems {
    std::string name;
    std::string cloth;
    int32_t face;
    PlaneInfo placement;
};

StandItems ReadStandItems(IGCDBNode* node) {
    return {node->GetStringData("name")->GetString(), node->GetStringData("cloth")->GetString(),
            node->GetLongData("face")->GetValue(), ReadPlaneInfo(node->GetNode("plane_info"))};
}

// "x,y" pieces separated by '|', each point starting a segment of the given time. A piece
// without ',' writes nothing, yet still counts: its point stands at 0, 0 and its segment
// takes no time, as unwritten items read. So every text gives at least one point, an
// empty one a single point at 0, 0.
std::vector<StandMovePoint> ParsePoints(const std::string& text, int32_t segmentMs) {
    // With 700 ms, "-500,0|200,0" gives two points of 700 ms each. Advance multiplies the time by
    // the number of gaps between points, so this path runs for 700 ms, not 1400.
    std::vector<StandMovePoint> points;
    size_t start = 0;
    while (true) {
        const size_t end = text.find('|', start);
        const std::string piece = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        const size_t comma = piece.find(',');
        if (comma == std::string::npos) {
            points.push_back({{0, 0}, 0});
        } else {
            const GPoint at{PlainNumber(piece.substr(0, comma).c_str()), PlainNumber(piece.substr(comma + 1).c_str())};
            points.push_back({at, segmentMs});
        }
        if (end == std::string::npos) return points;
        start = end + 1;
    }
}

// One axis of a path at the fraction of its run: a B-spline over the points normalised
// to the axis' range.
float PathAt(const std::vector<StandMovePoint>& points, int32_t GPoint::*axis, float fraction) {
    const auto [low, high] = std::minmax_element(points.begin(), points.end(), [axis](const auto& a, const auto& b) {
        return a.at.*axis < b.at.*axis;
    });
    const float least = float(low->at.*axis), most = float(high->at.*axis);
    // An axis on which nothing moves has no range to divide by.
    if (least == most) return least;
    std::vector<float> values;
    for (const StandMovePoint& p : points) values.push_back((float(p.at.*axis) - least) / (most - least));
    return least + (most - least) * mv_bspline(values, 1.0f, 0.0f).Evaluate(fraction);
}

}  // namespace

GLibStandMng::GLibStandMng(LayerMaker makeLayer) : makeLayer_(std::move(makeLayer)) {}

void GLibStandMng::OnStandNotify(const char*) {}

// The end of any path, run out or forced, clears the wait, whatever the level of that move.
void GLibStandMng::OnMoveEnd(const char*, int32_t) { moveWaitLevel_ = 0; }

void GLibStandMng::Reset() {
    stands_.clear();
    moves_.clear();
    entering_.clear();
    leaving_.clear();
}

// Returns 0 when the name is known; null or an unknown name returns 1 and leaves the mode as it
// was.
int32_t GLibStandMng::SetFadeMode(const char* name) {
    static const std::pair<const char*, int32_t> kModes[] = {
        {"scene", kStandFadeScene}, {"stmove", kStandFadeSlide}, {"history", kStandFadeHistory}};
    for (const auto& [text, mode] : kModes) {
        if (name && std::strcmp(name, text) == 0) {
            fadeMode_ = mode;
            return 0;
        }
    }
    return 1;
}

void GLibStandMng::ChooseFadeMode(IGCDBNode* previousPage, IGCDBNode* page) {
    // When stands appear on an empty stage or all of them go, the scene mode takes over. From two
    // stands to three the mode chosen before is kept.
    if ((CountStands(previousPage) == 0) != (CountStands(page) == 0)) fadeMode_ = kStandFadeScene;
}

GLibStandMng::Stand* GLibStandMng::FindStand(const std::string& name) {
    for (Stand& stand : stands_) {
        if (stand.name == name) return &stand;
    }
    return nullptr;
}

// StartMoves hands out places in list order, so this order is what puts lower slots further left.
void GLibStandMng::SortBySlot() {
    std::stable_sort(stands_.begin(), stands_.end(), [](const Stand& a, const Stand& b) { return a.slot < b.slot; });
}

// Adds the named stand or updates the one already there; stands are matched by name, not by slot.
// A new stand without a name, or whose layer cannot be made, is dropped without a trace.
void GLibStandMng::SetStand(GLibSprite* content, int32_t slot, int32_t fadeMs, IGCDBNode* node) {
    if (!node) return;
    const StandItems items = ReadStandItems(node);
    Stand* stand = FindStand(items.name);
    if (!stand) {
        if (items.name.empty() || !makeLayer_) return;
        Stand added;
        added.slot = slot;
        added.name = items.name;
        added.cloth = items.cloth;
        added.face = items.face;
        added.layer = makeLayer_();
        if (!added.layer) return;
        (void)added.layer->SetContent(content, fadeMs);  // infallible
        if (GLibJob* parent = GetParent()) (void)parent->AddChild(added.layer.Get(), 0);  // infallible
        added.placement = items.placement;
        (void)added.layer->SetPlacement(&items.placement);  // infallible
        // In the other modes the stand stays hidden until StartMoves or its move places it, so it
        // does not flash up at a position it has yet to take.
        added.layer->SetVisible(fadeMode_ == kStandFadeScene);
        stands_.push_back(std::move(added));
        SortBySlot();
        entering_.push_back(items.name);
        return;
    }
    if (stand->slot != slot) {
        stand->slot = slot;
        (void)stand->layer->SetContent(content, fadeMs);  // infallible
        SortBySlot();
        // Sorting moves the elements about, so the old pointer may now refer to another stand: if
        // A in slot 0 goes to slot 2 past B in slot 1, the first element is B.
        stand = FindStand(items.name);
    }
    stand->cloth = items.cloth;
    stand->face = items.face;
    (void)stand->layer->SetContent(content, fadeMs);  // infallible
    stand->placement = items.placement;
    (void)stand->layer->SetPlacement(&items.placement);  // infallible
}

int32_t GLibStandMng::GetStandSlot(const char* name) const {
    for (const Stand& stand : stands_) {
        if (name && stand.name == name) return stand.slot;
    }
    return -1;
}

// The layer still belongs to the stand; the pointer is good while that stand is kept. Null when
// the slot is empty.
GLibScLayer* GLibStandMng::FindStandLayer(int32_t slot) const {
    for (const Stand& stand : stands_) {
        if (stand.slot == slot) return stand.layer.Get();
    }
    return nullptr;
}

void GLibStandMng::ClearUsed() {
    for (Stand& stand : stands_) stand.inUse = false;
}

void GLibStandMng::MarkUsed(const char* name) {
    if (Stand* stand = name ? FindStand(name) : nullptr) stand->inUse = true;
}

void GLibStandMng::BeginStaging() {
    ClearUsed();
    sceneChange_ = false;
}

// Marks a stand as wanted by the coming page and notes whether it would look different. It changes
// nothing on the screen. A stand not yet present counts as a change in history mode alone.
void GLibStandMng::StageStand(int32_t, IGCDBNode* node) {
    if (!node) return;
    const StandItems items = ReadStandItems(node);
    Stand* stand = FindStand(items.name);
    if (!stand) {
        if (fadeMode_ == kStandFadeHistory && !items.name.empty()) sceneChange_ = true;
        return;
    }
    stand->inUse = true;
    if (stand->cloth != items.cloth || stand->face != items.face || !(stand->placement == items.placement))
        sceneChange_ = true;
}

// Ask after all stands of the page are staged: in history mode a stand left unmarked counts as a
// change, as it has to go. In scene mode the answer is always yes.
bool GLibStandMng::IsStagingChanged() {
    if (fadeMode_ == kStandFadeHistory) {
        for (const Stand& stand : stands_) sceneChange_ = sceneChange_ || !stand.inUse;
    }
    if (fadeMode_ == kStandFadeScene) sceneChange_ = true;
    return sceneChange_;
}

void GLibStandMng::ReleaseUnused() {
    for (Stand& stand : stands_) {
        if (stand.inUse) continue;
        // A name must be listed once, because StartMoves subtracts the size of this list to get
        // the number of stands that remain.
        if (std::find(leaving_.begin(), leaving_.end(), stand.name) == leaving_.end()) leaving_.push_back(stand.name);
        if (fadeMode_ == kStandFadeScene) stand.layer->SetVisible(false);
    }
}

void GLibStandMng::HideAll(bool hide) {
    for (Stand& stand : stands_) stand.layer->SetVisible(!hide);
}

// Gives each stand without a move of its own a start and an end. Those that remain are spread
// evenly in slot order, those that leave go towards the side they stand on, and arrivals come from
// the side of their place.
void GLibStandMng::StartMoves() {
    auto contains = [](const std::vector<std::string>& list, const std::string& name) {
        return std::find(list.begin(), list.end(), name) != list.end();
    };
    const int32_t all = int32_t(stands_.size());
    const int32_t present = all - int32_t(leaving_.size());
    const int32_t before = all - int32_t(entering_.size());
    int32_t placed = 0;
    for (Stand& stand : stands_) {
        const bool entering = contains(entering_, stand.name);
        const bool leaving = contains(leaving_, stand.name);
        int32_t kind = kStandMove;
        GPoint start{}, end{};
        if (!entering) {
            const GVector3 at = stand.layer->GetPos();
            start = {int32_t(at.x), int32_t(at.y)};
        }
        if (leaving) {
            kind = kStandLeave;
            // The only stand of the page before does not go to a side: its end stays at 0, 0, so
            // it fades out around the centre.
            if (!(before == 1 && leaving_.size() == 1)) end = {start.x >= 0 ? kSideX : -kSideX, 0};
        } else {
            // Three stands get x -200, 0 and 200. Four get -200, -67, 66 and 199, as the gap of
            // 133 is rounded down. A single one stays at the centre, which also avoids dividing by
            // zero.
            if (present > 1) end = {kSpread / (present - 1) * placed - kSpread / 2, 0};
            ++placed;
        }
        if (entering) {
            kind = kStandEnter;
            // A stand that arrives alone on an empty stage keeps its start at the centre and fades
            // in on the spot.
            if (!(entering_.size() == 1 && present == 1)) start = {end.x >= 0 ? kSideX : -kSideX, 0};
        }
        // A move already set for this stand, by MoveStand for instance, takes precedence over the
        // standard one.
        if (!moves_.count(stand.name)) {
            std::string points = std::to_string(end.x) + "," + std::to_string(end.y);
            if (fadeMode_ == kStandFadeSlide) {
                points = std::to_string(start.x) + "," + std::to_string(start.y) + "|" + points;
            } else {
                // Outside slide mode the stand is put in place now, and its move has a single
                // point. That move still matters for a leaving stand, since its end is what makes
                // Process remove it.
                Place(stand, end, kind == kStandLeave ? 0 : 255);
            }
            const int32_t ms = fadeMode_ == kStandFadeHistory ? kHistoryMoveMs : kMoveMs;
            (void)MoveStand(stand.name.c_str(), points.c_str(), std::to_string(ms).c_str(), 1, kind);  // infallible
        }
        if (!(start == end)) OnStandNotify(stand.name.c_str());
    }
    // leaving_ is kept, as Process still has to look up there which stands to remove.
    entering_.clear();
}

// Replaces any move the stand already has. A negative time counts as 0, which makes the path end
// on its first running frame.
GResult GLibStandMng::MoveStand(const char* name, const char* points, const char* time, int32_t level,
                                int32_t kind) {
    // A move for a name with no stand would never run, and a wait for it would never end.
    if (!name || !points || !time || !FindStand(name)) return kGFail;
    Move move;
    move.points = ParsePoints(points, std::max(PlainNumber(time), 0));
    move.level = level;
    move.kind = kind;
    // State -1 means not started: the clock of the path begins once the scene fade is over.
    move.timer.Set(0, -1);
    moves_.insert_or_assign(name, std::move(move));
    return kGOk;
}

void GLibStandMng::Place(Stand& stand, const GPoint& at, int32_t alpha) {
    stand.layer->SetPos(float(at.x), float(at.y));
    stand.layer->SetVisible(true);
    stand.layer->SetAlpha(uint8_t(alpha));
}

// Carries a move one frame further and returns true when it is finished. The timer's state is the
// segment under way; -1 waits for the scene fade, and a value past the last point, set by
// FinishMoves, forces the end.
bool GLibStandMng::Advance(Stand& stand, Move& move) {
    const int32_t last = int32_t(move.points.size()) - 1;
    const int32_t segment = move.timer.GetState();
    const int32_t elapsed = move.timer.GetTime();
    const int32_t endAlpha = move.kind == kStandLeave ? 0 : 255;
    // History mode skips the wait and the path, so stands jump to their end even during a scene
    // fade.
    if (fadeMode_ == kStandFadeHistory) {
        Place(stand, move.points[size_t(last)].at, endAlpha);
        return true;
    }
    if (segment < 0) {
        if (!IsSceneFading()) move.timer.Set(0, 0);
        return false;
    }
    if (segment > last) {
        Place(stand, move.points[size_t(last)].at, 255);
        OnMoveEnd(stand.name.c_str(), 1);
        return true;
    }
    // A single point has no path to run; the move ends without OnMoveEnd, so it does not clear a
    // wait.
    if (last == 0) {
        Place(stand, move.points[0].at, endAlpha);
        return true;
    }
    // The path's length is read from the time of the segment under way.
    const int32_t segmentMs = move.points[size_t(segment)].segmentMs;
    const int64_t total = int64_t(last) * segmentMs;
    // Three points at 700 ms make a total of 1400. In segment 1 after 350 ms this is 1050, a
    // fraction of 0.75, at which an arriving stand has alpha 191.
    const int64_t at = int64_t(segmentMs) * segment + elapsed;
    const float fraction = total > 0 ? float(double(at) / double(total)) : 1.0f;
    GPoint position = move.points[size_t(segment)].at;
    if (at >= 0 && at < total) {
        position = {int32_t(PathAt(move.points, &GPoint::x, fraction)), int32_t(PathAt(move.points, &GPoint::y, fraction))};
    }
    int32_t alpha = 255;
    if (move.kind == kStandEnter) alpha = at >= total ? 255 : int32_t(255.0f * fraction);
    if (move.kind == kStandLeave) alpha = at >= total ? 0 : int32_t(255.0f * (1.0f - fraction));
    bool done = false;
    if (elapsed >= segmentMs) {
        if (segment + 1 < last) {
            // The next segment starts from 0, so time by which this one overran is not carried
            // over.
            move.timer.Set(0, segment + 1);
        } else {
            // The curve is left for the exact last point, so rounding cannot leave the stand a
            // pixel off.
            position = move.points[size_t(last)].at;
            OnMoveEnd(stand.name.c_str(), 0);
            done = true;
        }
    }
    Place(stand, position, alpha);
    return done;
}

void GLibStandMng::Process() {
    std::vector<std::string> done;
    for (auto& [name, move] : moves_) {
        Stand* stand = FindStand(name);
        if (!stand || Advance(*stand, move)) done.push_back(name);
    }
    // Finished moves are erased after the loop, since erasing an element while the loop stands on
    // it would break the iteration. Moves whose stand is gone are dropped here as well.
    for (const std::string& name : done) {
        moves_.erase(name);
        const auto leaving = std::find(leaving_.begin(), leaving_.end(), name);
        if (leaving == leaving_.end()) continue;
        leaving_.erase(leaving);
        Remove(name);
    }
}

void GLibStandMng::Remove(const std::string& name) {
    const auto it = std::find_if(stands_.begin(), stands_.end(), [&](const Stand& s) { return s.name == name; });
    if (it == stands_.end()) return;
    (void)it->layer->SetContent(nullptr, 0);  // infallible
    stands_.erase(it);
}

bool GLibStandMng::IsChanging() const {
    if (IsMoving()) return true;
    for (const Stand& stand : stands_)
        if (stand.layer->IsFading()) return true;
    return false;
}

void GLibStandMng::FinishFades() {
    for (const Stand& stand : stands_) (void)stand.layer->FinishFade();  // infallible
}

// Ends the moves up to the given level; higher ones run on. The standard moves of StartMoves have
// level 1, so level 0 leaves them alone.
void GLibStandMng::FinishMoves(int32_t level) {
    for (auto& [name, move] : moves_) {
        Stand* stand = FindStand(name);
        if (move.level > level || !stand) continue;
        Place(*stand, move.points.back().at, 255);
        // One past the last index, for example 2 for two points. The move stays in the map, and
        // the next Process takes the forced end, which reports it and removes a leaving stand.
        move.timer.SetState(int32_t(move.points.size()));
    }
}
