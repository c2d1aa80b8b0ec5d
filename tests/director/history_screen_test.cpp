// The history screen in the headless application, reached through the player's history
// node while a page is shown.
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>

#include "director/history/hisotry_text_job.h"
#include "foundation/class_guids.h"
#include "foundation/create_instance.h"
#include "foundation/file_stream.h"
#include "imaging/create_bg.h"
#include "modules/loader/pgx_format.h"
#include "platform/virtual_keys.h"
#include "runtime/glib_root_job.h"
#include "runtime/ig_input.h"
#include "runtime/sound/wave_builder.h"
#include "scene/transitions/scene_fades.h"
#include "scene/text/text_classes.h"
#include "tests/director/director_fixture.h"
#include "tests/director/sc_director_fixture.h"
#include "tests/support/frame_probe.h"

namespace director_test {
namespace {

using runtime_testing::ScriptedApp;

using brovel_test::FrameProbe;

// One page for the tests' history. AddHistory stores name and text through Sjis, while voice goes
// in as written. An empty voice means the page has none, and bg can be left out of an initialiser
// because it falls back to 0.
struct Entry {
    const char* name;  // UTF-8
    const char* text;
    const char* voice;
    int32_t bg = 0;
};

// Its vertical middle, (100 + 500) / 2 = 300, is where the current entry is centred, and Position
// builds on that. The same constants go into the picture's layers and into the clicks, so the two
// cannot drift apart.
constexpr GRect kTextArea{100, 100, 700, 500};
constexpr GRect kPlayButton{720, 300, 760, 320};
// One-pixel bands at the ends of the slider's box (the "%pick_up" and "%pick_down" layers):
// a click there moves the thumb to the oldest entry or to the newest.
constexpr GRect kSliderTop{730, 200, 750, 201};
// ClickAt halves with integer division, so this band gives y = (279 + 280) / 2 = 279, the last row
// of the 200 to 280 slider box, and the band at the top gives y = 200, its first row.
constexpr GRect kSliderBottom{730, 279, 750, 280};

// Writes the screen's pictures and a voice file into the game folder, then lets a test drive the
// open screen. A test fills history or node, calls RunDirector, sets the configuration and hands
// PlayWithHistory a script that is called once a frame. The script has to be a small state
// machine, because the input it sends takes effect in a later frame, and it has to close the
// screen itself, or the page behind it is never reached.
class HistoryScreenTest : public ScDirectorTest {
protected:
    HistoryScreenTest() {
        RegisterTextClasses(GetInterfaceMng());
        std::filesystem::create_directories(gameFolder + "/pic/parts/history");
        std::filesystem::create_directories(gameFolder + "/voice");
        // The layer rectangles tell the screen where its parts stand, and the clicks in the tests
        // aim at the same numbers. Moving a layer here means moving the matching click too.
        WritePgxPicture("history_base.pgx", {800, 600}, 1,
                        {{"%text", kTextArea},
                         {"%up", {720, 100, 760, 120}},
                         {"%down", {720, 140, 760, 160}},
                         {"%exit", {720, 540, 760, 560}},
                         {"%play", kPlayButton},
                         {"%pick_up", {730, 200, 750, 220}},
                         {"%pick_down", {730, 260, 750, 280}}});
        // Six cells of 40 by 20 make each of these files a strip 240 pixels wide and 20 high.
        for (const char* button : {"history_btn_up.pgx", "history_btn_down.pgx", "history_btn_exit.pgx",
                                   "history_btn_play.pgx", "history_slider_pick.pgx"})
            WritePgxPicture(button, {40, 20}, 6, {});
        WritePgxPicture("history_select.pgx", {20, 20}, 1, {});
        // 44100 samples at 22050 Hz in one channel last two seconds, long enough for a script to
        // find the voice still playing some frames after it was started.
        const std::vector<uint8_t> wave = BuildWaveFile(WaveFormat::Pcm(1, 22050, 16), PcmBytes(std::vector<int16_t>(44100, 1000)));
        std::ofstream(gameFolder + "/voice/hello.wav", std::ios::binary)
            .write(reinterpret_cast<const char*>(wave.data()), std::streamsize(wave.size()));
    }

    // A picture of cells of the given size side by side, with its layer rectangles.
    void WritePgxPicture(const std::string& name, GSize cell, int32_t cells,
                         const std::vector<std::pair<const char*, GRect>>& layers) {
        // The cells lie in one row, so the width grows with their number while the height stays
        // that of one cell.
        const ref_ptr<IGBg> picture = CreateBg(cell.width * cells, cell.height, 0, 0);
        ASSERT_EQ(picture->Fill(0x404040, nullptr), kGOk);
        ref_ptr<IGCDBNode> info(new GLibCDBNode);
        // A reader needs the number of cells and the size of one to cut the strip apart, since the
        // picture itself has only its total size.
        ASSERT_EQ(info->GetLongData("PgxInfo/num")->SetValue(cells), kGOk);
        ASSERT_EQ(info->GetLongData("PgxInfo/width")->SetValue(cell.width), kGOk);
        ASSERT_EQ(info->GetLongData("PgxInfo/height")->SetValue(cell.height), kGOk);
        for (const auto& [layer, r] : layers) {
            // The rectangle of "%text", for instance, goes to LayerInfo/%text/0 as the array
            // "rect", with its values in the order left, top, right, bottom.
            IGCDBDataLongArray* rect = info->GetOrCreateNode((std::string("LayerInfo/") + layer + "/0").c_str())->GetLongArrayData("rect");
            const int32_t corners[4] = {r.left, r.top, r.right, r.bottom};
            for (int32_t i = 0; i < 4; ++i) ASSERT_EQ(rect->SetAt(corners[i], i), kGOk);
        }
        ref_ptr<GLibFileStream> file(new GLibFileStream);
        ASSERT_TRUE(file->Open((gameFolder + "/pic/parts/history/" + name).c_str(), "wb"));
        ASSERT_EQ(WritePgx(file.Get(), picture.Get(), info.Get()), kGOk);
    }

    // The player's history, newest first, as stored pages.
    void AddHistory() {
        // The vector is newest first but the player is given its pages in the order they were
        // read, oldest first. Walking backwards makes history[0] the page added last, which the
        // screen shows as entry 0.
        for (auto it = history.rbegin(); it != history.rend(); ++it) {
            ref_ptr<IGCDBNode> page(new GLibCDBNode);
            ASSERT_EQ(page->GetStringData("text/name")->SetString(Sjis(it->name).c_str()), kGOk);
            ASSERT_EQ(page->GetStringData("text/text")->SetString(Sjis(it->text).c_str()), kGOk);
            ASSERT_EQ(page->GetStringData("text/voice")->SetString(it->voice), kGOk);
            ASSERT_EQ(page->GetLongData("plane/bg/no")->SetValue(it->bg), kGOk);
            ASSERT_EQ(player->AddHistory(page.Get(), true), kGOk);
        }
    }

    // Both settings take "enable" or "disable". The first decides whether an entry's pictures are
    // replayed behind the screen, the second whether its voice starts by itself once the scroll
    // rests.
    void SetConfig(const char* screenReplay, const char* voiceReplay) {
        ASSERT_EQ(Config()->GetStringData("history/screen_replay")->SetString(screenReplay), kGOk);
        ASSERT_EQ(Config()->GetStringData("history/voice_auto_replay")->SetString(voiceReplay), kGOk);
    }

    // Plays the one-page story; before its page the history opens, with the script run
    // in every frame while the screen is up. The page then ends with a click.
    void PlayWithHistory(ScriptedApp& app, const std::function<void(HisotryTextJob&)>& script) {
        // A script that waits for a state that never comes would otherwise keep the frames running
        // for good.
        const brovel_test::FrameLimit limit("the history screen or the page after it never ended");
        // The probe also runs in frames without a history screen, before it opens and after it
        // closes. Those frames return early, so a script can rely on a live job.
        ref_ptr<FrameProbe> probe(new FrameProbe(limit, [&] {
            HisotryTextJob* job = Screen(app);
            if (!job) return;
            // Keeps a reference past the end of the screen, so that a test can still ask the job
            // about its parent, its voices and its done state after RunDirector. It stays null if
            // no screen ever opened.
            screen = ref_ptr<HisotryTextJob>(job);
            script(*job);
        }));
        ASSERT_EQ(app.GetRootJob()->AddChild(probe.Get(), 20000), kGOk);
        scDirector->engineHistory = true;
        scDirector->beforePage = [&](TestDirector& d) {
            // The hook may run for further pages, and the history must open before the first one
            // alone.
            if (pagesShown++ > 0) return;
            AddHistory();
            // The call returns once the screen has closed, so the difference is the time spent in
            // it. It is 0 if no frame was run.
            const uint32_t before = h.Now();
            // A node set by the test is shown directly, and otherwise the player builds one from
            // the pages just added. Both ways must report success, even for an empty history.
            const GResult shown = node ? d.ShowHistory(node.Get(), 0) : d.GetPlayer()->MakeHistoryNode();
            historyMs = h.Now() - before;
            EXPECT_EQ(shown, kGOk);
            textShownAfter = d.text->IsVisible();
            // Set 100 ms ahead so that it arrives when the page is up. It ends the page, and with
            // it the story, which lets Play return.
            Click(win::VK_RETURN, h.Now() + 100);
        };
        EXPECT_EQ(Play(), kGOk);
        // The probe's function refers to the app, the script and the frame limit by reference, so
        // it must leave the root job before this method returns.
        ASSERT_EQ(probe->Detach(), kGOk);
    }

    // Finds the open screen among the direct children of the root job, or gives null if there is
    // none. The walk goes on to the end after a match, so EndChildren is reached on every path.
    static HisotryTextJob* Screen(ScriptedApp& app) {
        HisotryTextJob* found = nullptr;
        GLibRootJob* root = app.GetRootJob();
        GLibJob::ChildEnum* children = root->BeginChildren();
        while (GLibJob* child = root->NextChild(children)) {
            if (auto* job = dynamic_cast<HisotryTextJob*>(child)) found = job;
        }
        root->EndChildren(children);
        return found;
    }

    // The settle time counts from the moment the scroll came to rest and is 0 while it moves. A
    // closing screen can still look settled, which is why scripts check IsDone as well before they
    // send more input.
    static bool Settled(HisotryTextJob& job) { return job.GetSettleTime() > 0; }

    void Press(uint8_t vk) { Click(vk, h.Now()); }

    // Moves the mouse to the middle of the rectangle first, then presses and releases 40 ms later.
    // For kPlayButton that is the point (740, 310).
    void ClickAt(const GRect& rect) {
        h.MoveMouse((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
        h.Button(0, true, h.Now());
        h.Button(0, false, h.Now() + 40);
    }

    // The content y at the text area's centre, read back from where the current entry's
    // text stands.
    static int32_t Position(HisotryTextJob& job) {
        // Solves the placement of the sprite for the scroll position. An entry with y 0 and height
        // 100 whose sprite is 40 high and stands at y 280 gives 300 + 0 + 50 - 20 - 280 = 50,
        // which is the entry's own middle, so it is centred.
        const HistoryEntry& entry = job.GetEntry(job.GetCurrent());
        EXPECT_TRUE(entry.sprite);
        // EXPECT_TRUE lets the function go on, and ASSERT_TRUE cannot be used where a value is
        // returned, so the null sprite is stopped here.
        if (!entry.sprite) return 0;
        return (kTextArea.top + kTextArea.bottom) / 2 + entry.y + entry.height / 2 - entry.sprite->GetSize().height / 2 -
               int32_t(entry.sprite->GetPos().y);
    }
    // The position that centres the entry.
    static int32_t Centre(HisotryTextJob& job, int32_t index) {
        // Once the scroll rests, Position gives exactly this value for the current entry. Older
        // entries have the smaller y, so moving back in time lowers it.
        return job.GetEntry(index).y + job.GetEntry(index).height / 2;
    }

    // The body characters of the sprite, line by line, as UTF-8.
    static std::vector<std::string> Lines(const GLibTextSprite& sprite) {
        std::vector<std::string> lines;
        for (const TextLine& line : sprite.GetLines()) {
            std::string sjis;
            // The last index belongs to the line, hence the <=. The second condition keeps the
            // loop inside the glyph list if a line's range reaches past its end.
            for (size_t i = line.first; i <= line.last && i < sprite.GetGlyphs().size(); ++i) {
                const TextGlyph& glyph = sprite.GetGlyphs()[i];
                if (!glyph.IsBody()) continue;
                // A code above 0xFF is a two-byte character and is written high byte first, so
                // 0x82A0 becomes the bytes 82 A0. Smaller codes give one byte.
                if (glyph.code > 0xFF) sjis += char(glyph.code >> 8);
                sjis += char(glyph.code & 0xFF);
            }
            lines.push_back(Utf8(sjis));
        }
        return lines;
    }

    std::vector<Entry> history;  // newest first
    ref_ptr<IGCDBNode> node;     // shown in place of the player's history when set
    ref_ptr<HisotryTextJob> screen;
    // Counts the calls of the hook before a page, so that the history opens once.
    int32_t pagesShown = 0;
    // Time on the test's clock between opening and closing.
    uint32_t historyMs = 0;
    // Whether the message text was visible again when the screen had closed.
    bool textShownAfter = false;
};

// Each step waits for the result of the input sent by the one before it, so reaching step 3 shows
// that the page key, the play button and the escape key were all answered in turn.
TEST_F(HistoryScreenTest, OpensOnTheNewestEntryScrollsBackReplaysAVoiceAndCloses) {
    history = {{"花子", "いまの頁。", ""},
               {"太郎", "ひとつ前の頁。", "hello.wav"},
               {"", "語りの頁。", ""},
               {"花子", "最初の頁。", ""}};
    RunDirector([&](ScriptedApp& app) {
        SetConfig("disable", "disable");
        int32_t step = 0;
        // Gathers over every frame of the screen, so a single frame with the message text showing
        // turns it false for good.
        bool textHidden = true;
        PlayWithHistory(app, [&](HisotryTextJob& job) {
            textHidden = textHidden && !scDirector->text->IsVisible();
            if (step == 0 && Settled(job) && job.GetKey() == 10001) {
                // Above the scene fader, on the newest entry, centred in the text area.
                EXPECT_EQ(job.GetCurrent(), 0);
                EXPECT_EQ(job.GetLoadedCount(), 4);
                const GLibTextSprite* sprite = job.GetEntry(0).sprite.Get();
                ASSERT_NE(sprite, nullptr);
                EXPECT_NEAR(sprite->GetPos().y + sprite->GetSize().height / 2.0, (kTextArea.top + kTextArea.bottom) / 2, 1);
                EXPECT_EQ(Lines(*sprite), (std::vector<std::string>{"花子", "いまの頁。"}));
                EXPECT_FALSE(job.GetPlayButton()->IsEnabled());
                // Moves one entry back, from 0 to 1, the only one with a voice.
                Press(win::VK_PRIOR);
                ++step;
            } else if (step == 1 && job.GetCurrent() == 1 && Settled(job)) {
                EXPECT_EQ(Lines(*job.GetEntry(1).sprite), (std::vector<std::string>{"太郎", "ひとつ前の頁。"}));
                // An older entry lies above the newer one.
                EXPECT_LT(job.GetEntry(1).y, job.GetEntry(0).y);
                EXPECT_TRUE(job.GetPlayButton()->IsEnabled());
                EXPECT_EQ(job.GetVoiceMng()->GetVoiceCount(), 0u);  // no replay of its own
                ClickAt(kPlayButton);
                ++step;
            } else if (step == 2 && job.GetVoiceMng()->IsPlaying()) {
                // Sent while the voice is still sounding, so the check after the run shows that
                // closing the screen stops it.
                Press(win::VK_ESCAPE);
                ++step;
            }
        });
        EXPECT_EQ(step, 3);
        EXPECT_TRUE(textHidden);
    });
    // The checks below go through the pointer, so a screen that never opened has to end the test
    // here.
    ASSERT_TRUE(screen);
    EXPECT_FALSE(screen->HasParent());
    EXPECT_FALSE(screen->GetVoiceMng()->IsPlaying());
    EXPECT_TRUE(textShownAfter);
    EXPECT_EQ(h.boxes, std::vector<std::string>{});
    EXPECT_EQ(ErrorLog(), "");
}

TEST_F(HistoryScreenTest, AutoReplayPlaysTheVoiceWhenTheScrollRestsAndAMissingFilePlaysNothing) {
    // The missing file comes first, so the screen opens on it. It must stay silent without an
    // error and must not keep the next entry's voice from starting.
    history = {{"太郎", "消えた声の頁。", "gone.wav"}, {"太郎", "声の頁。", "hello.wav"}};
    RunDirector([&](ScriptedApp& app) {
        SetConfig("disable", "enable");
        std::vector<bool> playing;  // at rest on entry 0, then on entry 1
        PlayWithHistory(app, [&](HisotryTextJob& job) {
            // The number of results so far is also the index of the entry awaited. After the first
            // result the script ignores frames until entry 1 is current and at rest, so no entry
            // is recorded twice.
            if (!Settled(job) || job.IsDone() || job.GetCurrent() != int32_t(playing.size())) return;
            playing.push_back(job.GetVoiceMng()->IsPlaying());
            Press(playing.size() == 1 ? win::VK_UP : win::VK_ESCAPE);
        });
        EXPECT_EQ(playing, (std::vector<bool>{false, true}));
    });
    ASSERT_TRUE(screen);
    EXPECT_EQ(h.boxes, std::vector<std::string>{});
    EXPECT_EQ(ErrorLog(), "");
}

TEST_F(HistoryScreenTest, AnEmptyHistoryOpensNothing) {
    RunDirector([&](ScriptedApp& app) { PlayWithHistory(app, [](HisotryTextJob&) {}); });
    EXPECT_FALSE(screen);
    // No time passed, so the call came back without running a frame, and the script was never
    // called.
    EXPECT_EQ(historyMs, 0u);
    EXPECT_TRUE(textShownAfter);
}

TEST_F(HistoryScreenTest, TheEntriesAreReadTwelveInTheFirstFrameAndThreeInEachLater) {
    // With 30 entries the sixth sample, 12 + 5 * 3 = 27, is still below the total, so the end of
    // the list does not cut a step short.
    history.assign(30, Entry{"", "頁。", ""});
    RunDirector([&](ScriptedApp& app) {
        SetConfig("disable", "disable");
        std::vector<int32_t> loaded;
        PlayWithHistory(app, [&](HisotryTextJob& job) {
            // Sampled before any key is sent, so the six values belong to the first six frames of
            // the screen.
            if (loaded.size() < 6) loaded.push_back(job.GetLoadedCount());
            if (Settled(job) && !job.IsDone()) Press(win::VK_ESCAPE);
        });
        EXPECT_EQ(loaded, (std::vector<int32_t>{12, 15, 18, 21, 24, 27}));
    });
}

TEST_F(HistoryScreenTest, ButtonsWheelAndClicksMoveTheEntryAndTheExitButtonCloses) {
    history = {{"", "一", ""}, {"", "二", ""}, {"", "三", ""}};
    RunDirector([&](ScriptedApp& app) {
        SetConfig("disable", "disable");
        const auto clickEntry = [&](HisotryTextJob& job, int32_t index) {
            const GLibTextSprite& sprite = *job.GetEntry(index).sprite;
            const GSize size = sprite.GetSize();
            const GRect rect{int32_t(sprite.GetPos().x), int32_t(sprite.GetPos().y), int32_t(sprite.GetPos().x) + size.width,
                             int32_t(sprite.GetPos().y) + size.height};
            // A neighbouring entry may stand partly outside the text area. Clipping its rectangle
            // first puts the click in the middle of the part that can be seen.
            ClickAt(IntersectRect(rect, kTextArea));
        };
        // The expected entry is the absolute index after the move, so the moves depend on their
        // order: from 0 they lead to 1, 0, 1, 2 and 1.
        const struct {
            const char* what;
            std::function<void(HisotryTextJob&)> act;
            int32_t current;  // at rest afterwards
        } moves[] = {
            {"up button", [&](HisotryTextJob&) { ClickAt({720, 100, 760, 120}); }, 1},
            {"wheel back", [&](HisotryTextJob&) { h.Wheel(-1, h.Now()); }, 0},
            {"older entry clicked", [&](HisotryTextJob& job) { clickEntry(job, 1); }, 1},
            {"cursor up", [&](HisotryTextJob&) { Press(win::VK_UP); }, 2},
            {"down button", [&](HisotryTextJob&) { ClickAt({720, 140, 760, 160}); }, 1},
        };
        size_t next = 0;
        PlayWithHistory(app, [&](HisotryTextJob& job) {
            // Every move is made, and the exit button clicked, once the last came to rest.
            if (!Settled(job) || job.IsDone() || job.GetKey() != 10001 || next > std::size(moves)) return;
            // Right after an input the screen still counts as settled on the old entry. Waiting
            // for the expected index keeps the next move from being sent too early.
            if (next > 0 && job.GetCurrent() != moves[next - 1].current) return;
            if (next == std::size(moves)) {
                ClickAt({720, 540, 760, 560});
                // Steps one beyond the number of moves, which the first check of the script takes
                // as finished, so the exit button is clicked once.
                ++next;
            } else {
                moves[next++].act(job);
            }
        });
        EXPECT_EQ(next, std::size(moves) + 1) << "stuck after " << moves[std::min(next, std::size(moves)) - 1].what;
    });
    ASSERT_TRUE(screen);
    EXPECT_TRUE(screen->IsDone());
}

TEST_F(HistoryScreenTest, EachMoveEasesOutOver400MsAndAFarJumpAnimatesOnlyItsLast30Pixels) {
    history.assign(7, Entry{"", "頁。", ""});
    // One recorded move: the position before the input, the position that centres the wanted
    // entry, and what was seen on the way.
    struct Scroll {
        int32_t from = 0, target = 0;
        std::vector<std::pair<uint32_t, int32_t>> samples;  // ms since the aim, position
    };
    const struct {
        const char* what;
        std::function<void()> act;
        int32_t entry;
        // With entries 0 to 6 the slider gives both cases: from 1 to 6 is five entries and scrolls
        // the whole way, while from 6 to 0 and back is six and jumps.
        bool far;  // further than five entries
    } moves[] = {
        {"one entry up", [&] { Press(win::VK_UP); }, 1, false},
        {"five entries up is not far", [&] { ClickAt(kSliderTop); }, 6, false},
        {"six entries down is far", [&] { ClickAt(kSliderBottom); }, 0, true},
        {"six entries up, far too", [&] { ClickAt(kSliderTop); }, 6, true},
    };
    std::vector<Scroll> scrolls;
    int32_t pitch = 0;
    RunDirector([&](ScriptedApp& app) {
        SetConfig("disable", "disable");
        // At rest the next input is sent, then the script waits for the entry to change, takes the
        // following frame as time zero and samples until the scroll rests again.
        enum class Phase { kAtRest, kMoved, kAiming, kScrolling } phase = Phase::kAtRest;
        uint32_t aimedAt = 0;
        PlayWithHistory(app, [&](HisotryTextJob& job) {
            if (job.IsDone() || job.GetKey() != 10001) return;
            pitch = job.GetPitch();
            if (phase == Phase::kAtRest) {
                if (!Settled(job)) return;
                if (scrolls.size() == std::size(moves)) {
                    Press(win::VK_ESCAPE);
                    return;
                }
                // The position is read before the input goes out. The index is taken before the
                // new record is added, so it names the same move that size() - 1 names afterwards.
                scrolls.push_back({Position(job), Centre(job, moves[scrolls.size()].entry), {}});
                moves[scrolls.size() - 1].act();
                phase = Phase::kMoved;
                return;
            }
            // The entry changes in one frame and the scroll aims there in the next.
            if (phase == Phase::kMoved) {
                if (job.GetCurrent() == moves[scrolls.size() - 1].entry) phase = Phase::kAiming;
                return;
            }
            if (phase == Phase::kAiming) {
                // This frame is not skipped: the code below runs on and records it as the sample
                // at 0 ms, which must show the starting position.
                aimedAt = h.Now();
                phase = Phase::kScrolling;
            }
            scrolls.back().samples.emplace_back(h.Now() - aimedAt, Position(job));
            // Checked after the sample is stored, so the last one is from the frame in which the
            // scroll came to rest.
            if (Settled(job)) phase = Phase::kAtRest;
        });
    });
    ASSERT_EQ(scrolls.size(), std::size(moves));
    ASSERT_GT(pitch, 0);
    // Going from entry 1 to entry 6 crosses five pitches. The difference is positive because older
    // entries lie higher up.
    EXPECT_EQ(scrolls[1].from - scrolls[1].target, 5 * pitch);
    for (size_t i = 0; i < scrolls.size(); ++i) {
        SCOPED_TRACE(moves[i].what);
        const Scroll& scroll = scrolls[i];
        // A far jump starts 30 pixels short of its target, on the side it comes from. From 700 to
        // 100 it starts at 130, and from 100 to 700 at 670.
        const int32_t start = !moves[i].far                ? scroll.from
                              : scroll.target < scroll.from ? scroll.target + 30
                                                            : scroll.target - 30;
        ASSERT_FALSE(scroll.samples.empty());
        EXPECT_EQ(scroll.samples.front(), (std::pair<uint32_t, int32_t>{0, start}));
        int32_t between = 0;
        for (const auto& [t, position] : scroll.samples) {
            // From 400 ms on the position must be the target itself, without the tolerance of one
            // pixel allowed on the way.
            if (t >= 400) {
                EXPECT_EQ(position, scroll.target) << t;
                continue;
            }
            ++between;
            // The share of the way covered rises quickly and flattens out. At 200 ms it is 1 -
            // 0.25 = 0.75, so a move from 130 to 100 stands at 0.25 * 130 + 0.75 * 100 = 107.5,
            // cut to 107.
            const double d = 1 - std::pow((double(t) - 400) / 400, 2);
            EXPECT_NEAR(position, int32_t((1 - d) * start + d * scroll.target), 1) << t;
        }
        // Guards against a scroll that passes by arriving at once, since the curve would then
        // hardly be sampled.
        EXPECT_GE(between, 10);
        // A screen that called itself settled before the 400 ms were over would end the samples
        // too soon and fail here.
        EXPECT_GE(scroll.samples.back().first, 400u);
    }
}

TEST_F(HistoryScreenTest, AKeyHeldForMoreThanASecondMovesTwoEntriesPerRepeat) {
    // Forty entries leave room for all the repeats, as a move stopped at the oldest entry would
    // look too short.
    history.assign(40, Entry{"", "頁。", ""});
    struct Trigger {
        uint32_t held;  // ms
        int32_t moved;  // entries
    };
    std::vector<Trigger> triggers;
    RunDirector([&](ScriptedApp& app) {
        SetConfig("disable", "disable");
        enum class Phase { kAtRest, kHolding, kReleased } phase = Phase::kAtRest;
        int32_t last = 0;
        PlayWithHistory(app, [&](HisotryTextJob& job) {
            if (job.IsDone() || job.GetKey() != 10001) return;
            if (phase == Phase::kAtRest) {
                if (!Settled(job)) return;
                // Pressed without a release, so the input itself produces the repeats.
                h.Key(win::VK_UP, true, h.Now());
                phase = Phase::kHolding;
                return;
            }
            if (phase == Phase::kReleased) {
                if (Settled(job)) Press(win::VK_ESCAPE);
                return;
            }
            const ref_ptr<IGInput> input = FindInstance<IGInput>(kInstanceInput);
            ASSERT_TRUE(input);
            const uint32_t held = input->GetHoldTime(kActionUp);
            // The entry may change only in a frame with a trigger. The difference to the frame
            // before tells how far that trigger moved it.
            if (input->GetState(kActionUp) & kInputTrigger) triggers.push_back({held, job.GetCurrent() - last});
            else EXPECT_EQ(job.GetCurrent(), last) << held;
            last = job.GetCurrent();
            // Leaves about 700 ms beyond the first second for the faster repeats.
            if (held > 1700) {
                h.Key(win::VK_UP, false, h.Now());
                phase = Phase::kReleased;
            }
        });
    });
    size_t slow = 0, fast = 0;
    for (const Trigger& trigger : triggers) {
        // The limit itself still belongs to the slow part: a trigger at 1000 ms moves one entry
        // and one at 1001 ms moves two.
        EXPECT_EQ(trigger.moved, trigger.held > 1000 ? 2 : 1) << trigger.held;
        ++(trigger.held > 1000 ? fast : slow);
    }
    // The press and its repeats before the second, then repeats after it.
    EXPECT_GE(slow, 4u);
    EXPECT_GE(fast, 4u);
}

TEST_F(HistoryScreenTest, AnEntryCountAboveTheMaximumIsHeldToIt) {
    node = ref_ptr<IGCDBNode>(new GLibCDBNode);
    ASSERT_EQ(node->GetLongData("info/max")->SetValue(2), kGOk);
    // The count claims five and all five entries exist, so it is the maximum of 2 that has to keep
    // the other three out.
    ASSERT_EQ(node->GetLongData("info/num")->SetValue(5), kGOk);
    for (int32_t i = 0; i < 5; ++i)
        ASSERT_EQ(node->GetStringData(("history/" + std::to_string(i) + "/text/text").c_str())->SetString("x"), kGOk);
    RunDirector([&](ScriptedApp& app) {
        SetConfig("disable", "disable");
        int32_t presses = 0;
        PlayWithHistory(app, [&](HisotryTextJob& job) {
            if (!Settled(job) || job.IsDone()) return;
            EXPECT_EQ(job.GetLoadedCount(), 2);
            EXPECT_LE(job.GetCurrent(), 1);
            // Three presses try to go back although entry 1 is the last one, and the fourth call
            // closes the screen. Entry 1 must hold against the extra presses.
            Press(++presses < 4 ? win::VK_UP : win::VK_ESCAPE);
        });
        EXPECT_EQ(presses, 4);
    });
    EXPECT_EQ(h.boxes, std::vector<std::string>{});
}

TEST_F(HistoryScreenTest, TheEntrysPicturesAreReplayedBehindTheScreenWhenTheyDiffer) {
    WritePicture("red.png", 8, 8, 0xFF0000);
    WritePicture("blue.png", 8, 8, 0x0000FF);
    WriteTable("_bg.csv", "%no%,%filename%\n1,red.png\n2,blue.png\n");
    // The page being read shows picture 1, the red one, which has to be back after the screen has
    // closed on a blue entry.
    WriteTable("main.csv", "%line%,%seq%,%bg%,%text%\n10,@start,,\n20,,1,one\n");
    history = {{"", "赤", "", 1}, {"", "青", "", 2}, {"", "また青", "", 2}};
    RunDirector([&](ScriptedApp& app) {
        SetConfig("enable", "disable");
        const auto shownBg = [&] { return LayerPixel(scDirector->FindLayer("bg"), 4, 4); };
        int32_t fades = 0;
        bool fading = false;
        std::vector<std::pair<uint32_t, int32_t>> atRest;  // picture and fades so far, per entry
        PlayWithHistory(app, [&](HisotryTextJob& job) {
            // Counts the start of a fade, not its frames: the flag from the frame before makes a
            // fade that spans many frames count once.
            if (IsSceneFading() && !fading) ++fades;
            fading = IsSceneFading();
            // Long enough at rest for a replay to have run its 500 ms.
            if (job.GetSettleTime() < 800 || fading || job.IsDone() || job.GetCurrent() != int32_t(atRest.size())) return;
            // Stored once per entry, as the number of records so far must equal the current index
            // before this line is reached.
            atRest.emplace_back(shownBg(), fades);
            Press(atRest.size() < 3 ? win::VK_UP : win::VK_ESCAPE);
        });
        // The opening fade, then a replay of the newest entry and one of the blue page;
        // the second blue page changes nothing.
        EXPECT_EQ(atRest, (std::vector<std::pair<uint32_t, int32_t>>{{0xFF0000, 2}, {0x0000FF, 3}, {0x0000FF, 3}}));
        // Closed, the page being read shows its own picture again.
        EXPECT_EQ(shownBg(), 0xFF0000u);
    });
}

TEST(HistoryEntryCount, TheCountIsHeldBetweenNoneAndTheMaximum) {
    // No application runs in this test, so it sets up a manager of its own before the classes are
    // registered and nodes are made.
    GLibInterfaceMng manager;
    RegisterFoundationClasses(GetInterfaceMng());
    // Each row holds the maximum, the stored number and the expected count. A stored 5 under a
    // maximum of 2 gives 2, and a negative value on either side gives 0 rather than a negative
    // count.
    const int32_t cases[][3] = {{4, 4, 4}, {2, 5, 2}, {0, 0, 0}, {-1, 3, 0}, {3, -2, 0}};
    for (const auto& [max, num, count] : cases) {
        ref_ptr<IGCDBNode> history(new GLibCDBNode);
        ASSERT_EQ(history->GetLongData("info/max")->SetValue(max), kGOk);
        ASSERT_EQ(history->GetLongData("info/num")->SetValue(num), kGOk);
        EXPECT_EQ(HisotryTextJob::CountEntries(history.Get()), count) << max << " " << num;
    }
}

}  // namespace
}  // namespace director_test
