#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "director/director/plane_info.h"
#include "director/effects/glib_sc_layer.h"
#include "foundation/cdb_node.h"
#include "foundation/time_counter.h"
#include "runtime/glib_job.h"

// How stands change between pages.
enum StandFadeMode : int32_t {
    kStandFadeSlide = 0,    // "stmove": stands slide in, out and along
    kStandFadeScene = 1,    // "scene": placed at once, changing with the scene transition
    kStandFadeHistory = 2,  // "history": placed at once, for replayed pages
};

// What a stand move does to the stand's opacity.
enum StandMoveKind : int32_t {
    kStandMove = 0,
    kStandEnter = 1,  // fades in
    kStandLeave = 2,  // fades out, and the stand goes when the move ends
};

// A point of a stand's move and the time of the segment that starts there.
struct StandMovePoint {
    GPoint at;
    int32_t segmentMs = 0;
};

// Keeps the stands of the page (each in a layer of its own under this job's parent) and
// moves them between pages along smooth paths over the game's clock. A move waits for
// the scene transition to end, then runs segment by segment.
class GLibStandMng : public GLibJob {
public:
    using LayerMaker = std::function<ref_ptr<GLibScLayer>()>;

    explicit GLibStandMng(LayerMaker makeLayer);

    virtual void OnStandNotify(const char* name);
    virtual void OnMoveEnd(const char* name, int32_t flag);

    void Reset();
    // 0 for "scene", "stmove" or "history" (with case); any other name changes nothing.
    int32_t SetFadeMode(const char* name);
    void ResetFadeMode() { fadeMode_ = kStandFadeSlide; }
    int32_t GetFadeMode() const { return fadeMode_; }
    // Placed at once when exactly one of the two pages shows stands.
    void ChooseFadeMode(IGCDBNode* previousPage, IGCDBNode* page);

    void SetStand(GLibSprite* content, int32_t slot, int32_t fadeMs, IGCDBNode* standNode);
    int32_t GetStandSlot(const char* name) const;
    GLibScLayer* FindStandLayer(int32_t slot) const;
    void ClearUsed();
    void MarkUsed(const char* name);
    void BeginStaging();
    void StageStand(int32_t index, IGCDBNode* standNode);
    bool IsStagingChanged();
    void ReleaseUnused();
    void HideAll(bool hide);
    void StartMoves();
    // Points "x,y|x,y|..." and a time in ms per segment; a piece without ',' is a point at
    // 0, 0 whose segment takes no time. A move for a name that has no stand is refused
    // (kGFail), so that nothing waits for a move that can never run.
    [[nodiscard]] GResult MoveStand(const char* name, const char* points, const char* time, int32_t level, int32_t kind);
    void FinishMoves(int32_t level);
    bool IsMoving() const { return !moves_.empty(); }
    // Ends at once every stand picture's fade to a new one.
    void FinishFades();
    // A stand still moves, or its picture still fades to a new one.
    bool IsChanging() const;

    int32_t GetMoveWaitLevel() const { return moveWaitLevel_; }
    void SetMoveWaitLevel(int32_t level) { moveWaitLevel_ = level; }
    bool IsSceneChanged() const { return sceneChange_; }

    void Process() override;

private:
    struct Stand {
        int32_t slot = -1;
        std::string name;
        std::string cloth;
        int32_t face = 0;
        ref_ptr<GLibScLayer> layer;
        bool inUse = false;
        PlaneInfo placement;
    };
    struct Move {
        int32_t level = 0;
        int32_t kind = kStandMove;
        GLibTimeCounter timer;  // state: the segment, -1 before the move starts
        std::vector<StandMovePoint> points;
    };

    Stand* FindStand(const std::string& name);
    void SortBySlot();
    // One frame of a move; true when it is done.
    bool Advance(Stand& stand, Move& move);
    void Place(Stand& stand, const GPoint& at, int32_t alpha);
    void Remove(const std::string& name);

    LayerMaker makeLayer_;
    std::vector<Stand> stands_;
    std::vector<std::string> entering_;
    std::vector<std::string> leaving_;
    std::map<std::string, Move> moves_;
    int32_t moveWaitLevel_ = 0;
    bool sceneChange_ = false;
    int32_t fadeMode_ = kStandFadeSlide;
};
