// The game's history screen in the headless application: a director with the game's
// message window, a history node written here, voices from a device that opens only the
// files a test names, and a probe that acts while the screen runs.
#include <fstream>
#include <functional>
#include <iterator>
#include <set>
#include <string>
#include <variant>
#include <vector>

#include "director/director/glib_sc_director.h"
#include "foundation/error_report.h"
#include "game/history/history_screen.h"
#include "game/history/histoy_screen_job.h"
#include "ui/parts/app_services.h"
#include "platform/testing/temp_folder.h"
#include "platform/testing/working_folder.h"
#include "runtime/ig_app.h"
#include "scene/transitions/glib_scene_fader.h"
#include "tests/director/fake_voice_device.h"
#include "tests/game/game_ui_fixture.h"
#include "tests/game/windows/windows_fixture.h"

namespace {

using director_test::FakeDevice;

// PlayHistory gives this to both frame periods, so the frame counts in the scripts turn into time:
// Frames(60) is 1200 ms.
constexpr uint32_t kFrameMs = 20;
// A script that stalls fails after this many frames.
constexpr int32_t kMaxFrames = 3000;

// The game director's part in the history: its ShowHistory runs the game's screen; the
// pictures rebuilt are counted.
class HistoryDirector : public GLibScDirector {
public:
    // This and the next two overrides answer success without doing anything, so no test here has
    // to supply a text style, page effects or a page check.
    [[nodiscard]] GResult BuildTextStyle() override { return kGOk; }
    [[nodiscard]] GResult StartPageEffects(IGCDBNode*) override { return kGOk; }
    [[nodiscard]] GResult CheckPage(IGScPlayer*, IGCDBNode*, IGStream*) override { return kGOk; }
    // The second argument is ignored. The screen gets this director, so the pictures it rebuilds
    // go through the RestorePlane below and are recorded.
    [[nodiscard]] GResult ShowHistory(IGCDBNode* history, int32_t) override { return RunHistoryScreen(*this, history); }
    [[nodiscard]] GResult RestorePlane(IGCDBNode* page) override {
        // Noted before the base class runs, so a rebuild that fails is recorded as well.
        restored.push_back(FindCDBLong(page, "exec_ptr/line"));
        return GLibScDirector::RestorePlane(page);
    }
    // The script lines of the rebuilt pages, in the order of the calls.
    std::vector<int32_t> restored;
};

// What a test states about one history entry. The position in the vector is the entry's index, so
// page 0 is the newest, and the line goes into "exec_ptr/line".
struct Page {
    std::string name;
    std::string text;
    std::string voice;
    int32_t line = 0;
};

class HistoryScreenTest : public windows_test::WindowsFixture {
protected:
    HistoryScreenTest() { RegisterSceneFaderFactory(GetInterfaceMng()); }

    // Runs the body with a started director whose message window shows, the voice device
    // in place and the history settings given.
    void PlayHistory(const char* autoVoice, const char* screenReplay, const std::function<void()>& body) {
        Play([&] {
            // Longer frames than the harness's: the screen's fades take fewer of them.
            app_->SetFramePeriods(kFrameMs, kFrameMs);
            // Kept so that the end of the run can register it again; until then voices come from
            // the fake device.
            const ref_ptr<IUnknown> ownDevice = FindInstance<IUnknown>(kInstancePcmDevice);
            ASSERT_EQ(GetInterfaceMng()->RegisterInstance(kInstancePcmDevice, device.Get()), kGOk);
            // Put into the cache under the path of the screen's picture, so no picture file is
            // needed in the temporary folder.
            Cache("pic/parts/frame/his_gray.pgx", Solid(800, 600, 0x80000000).Get());
            // Both settings are the strings "enable" or "disable" in the global data, written
            // before the director exists.
            ASSERT_EQ(Global()->GetStringData("config/history/voice_auto_replay")->SetString(autoVoice), kGOk);
            ASSERT_EQ(Global()->GetStringData("config/history/screen_replay")->SetString(screenReplay), kGOk);
            director = ref_ptr<HistoryDirector>(new HistoryDirector);
            // Init comes before Start, and the end undoes them in reverse with Stop and Term. A
            // failed ASSERT leaves this lambda, so the body does not run with a director that did
            // not start.
            ASSERT_EQ(director->Init(player.Get()), kGOk);
            ASSERT_EQ(director->Start(), kGOk);
            gameWindow = ref_ptr<AVG_TextWindow>(new AVG_TextWindow(player.Get()));
            EXPECT_EQ(director->SetTextWindow(gameWindow.Get()), kGOk);
            // The window has to show before the body runs: the tests check that the screen hides
            // it and that closing brings it back.
            gameWindow->SetVisible(true);
            Step();
            body();
            ASSERT_EQ(director->Stop(), kGOk);
            ASSERT_EQ(director->Term(), kGOk);
            ASSERT_EQ(GetInterfaceMng()->RegisterInstance(kInstancePcmDevice, ownDevice.Get()), kGOk);
        });
    }

    // Newest page first, as the player builds the node.
    static ref_ptr<IGCDBNode> History(const std::vector<Page>& pages) {
        ref_ptr<IGCDBNode> history(new GLibCDBNode);
        // Both counts match the entries written below; a test that wants them to disagree
        // overwrites "info/num" afterwards.
        EXPECT_EQ(history->GetLongData("info/num")->SetValue(int32_t(pages.size())), kGOk);
        EXPECT_EQ(history->GetLongData("info/max")->SetValue(int32_t(pages.size())), kGOk);
        for (size_t i = 0; i < pages.size(); ++i) {
            IGCDBNode* entry = history->GetOrCreateNode(("history/" + std::to_string(i)).c_str());
            EXPECT_EQ(entry->GetStringData("text/name")->SetString(pages[i].name.c_str()), kGOk);
            EXPECT_EQ(entry->GetStringData("text/true_name")->SetString(pages[i].name.c_str()), kGOk);
            EXPECT_EQ(entry->GetStringData("text/text")->SetString(pages[i].text.c_str()), kGOk);
            EXPECT_EQ(entry->GetStringData("text/voice")->SetString(pages[i].voice.c_str()), kGOk);
            EXPECT_EQ(entry->GetLongData("page_setting/voice_setting/volume")->SetValue(-500), kGOk);
            // The value HistoryDirector::RestorePlane reads back, which is how a test tells which
            // entry was rebuilt.
            EXPECT_EQ(entry->GetLongData("exec_ptr/line")->SetValue(pages[i].line), kGOk);
        }
        return history;
    }
    static std::vector<Page> NumberedPages(int32_t count) {
        std::vector<Page> pages;
        for (int32_t i = 0; i < count; ++i)
            pages.push_back({"Name" + std::to_string(i), "page" + std::to_string(i), "", 10 * i});
        return pages;
    }

    // Runs the screen over the history; the script's steps run in turn, one or more a
    // frame, each until it answers true.
    void RunScreen(IGCDBNode* history, std::vector<std::function<bool()>> steps) {
        // Index of the first step not yet done. The frame limit's message, the probe and the last
        // check share it by reference, so the probe must be detached before this function returns.
        size_t at = 0;
        const brovel_test::FrameLimit limit(
            [&] {
                return at == steps.size() ? std::string("the history screen never closed")
                                          : "the history screen's script never got past step " + std::to_string(at);
            },
            kMaxFrames);
        // Steps that answer true follow one another within a frame. One that answers false ends
        // the turn and is called again at the next frame, so a step must not check anything before
        // it is ready.
        const ref_ptr<game_ui_test::FrameProbe> probe(new game_ui_test::FrameProbe(limit, [&] {
            while (at < steps.size() && steps[at]()) ++at;
        }));
        ASSERT_EQ(root()->AddChild(probe.Get(), std::numeric_limits<int32_t>::max()), kGOk);
        // This call runs the frames itself and returns when the screen has closed, so the probe is
        // what can act in the meantime.
        EXPECT_EQ(director->ShowHistory(history, 0), kGOk);
        ASSERT_EQ(probe->Detach(), kGOk);
        // A screen that closes too early returns normally but leaves steps undone, and that fails
        // here.
        EXPECT_EQ(at, steps.size());
    }

    // Looked up afresh at each call, since the job is there just while the screen is up; otherwise
    // the answer is null.
    HistoyScreenJob* Screen() { return game_ui_test::GameUiTest::FindChild<HistoyScreenJob>(root()); }
    // Where requests are made without a key: a 1 under "prev", "next", "play" or "stop" asks for
    // that action, and the tests see the screen put "prev" and "stop" back to 0.
    IGCDBNode* Input() { return Local()->GetOrCreateNode("/system/history/input"); }
    int32_t Enabled(const char* what) { return FindCDBLong(Local(), (std::string("/system/history/enable/") + what).c_str()); }
    // The single-byte characters a text sprite holds.
    static std::string Shown(GLibTextSprite* sprite) {
        // Glyphs outside the body and codes from 0x80 up are skipped, so the result can be
        // compared with the plain ASCII texts of the pages.
        std::string text;
        for (const TextGlyph& glyph : sprite->GetGlyphs())
            if (glyph.IsBody() && glyph.code < 0x80) text += char(glyph.code);
        return text;
    }
    // A step that waits until the screen shows that entry, then checks its page.
    std::function<bool()> Shows(int32_t index, const std::vector<Page>& pages) {
        // The pages are captured by value, because callers pass temporaries such as
        // NumberedPages(5) that are gone before the step runs.
        return [=, this] {
            HistoyScreenJob* screen = Screen();
            // No screen yet, or another entry, means wait. An index that is never reached runs
            // into the frame limit, whose message gives the step's number.
            if (!screen || screen->GetCurrentIndex() != index) return false;
            EXPECT_EQ(Shown(screen->GetWindow()->GetTextSprite()), pages[size_t(index)].text);
            EXPECT_EQ(Shown(screen->GetWindow()->GetNameSprite()), pages[size_t(index)].name);
            return true;
        };
    }
    std::function<bool()> Press(uint8_t vk) {
        // Answers true at once, so the next step may run in the same frame, before the key has
        // arrived. Follow it with Shows or Frames when the effect matters.
        return [=, this] {
            Tap(vk);
            return true;
        };
    }
    std::function<bool()> Request(const char* name) {
        return [=, this] {
            EXPECT_EQ(Input()->GetLongData(name)->SetValue(1), kGOk);
            return true;
        };
    }
    // A key or mouse button pressed and let go; it arrives two frames on, so a probe may
    // push it.
    void Tap(uint8_t vk) {
        // The right button is a mouse event, not a key, so it takes its own path; other codes go
        // in as keys.
        if (vk == win::VK_RBUTTON) {
            h.Button(platform::InputEvent::kRight, true, h.Now());
            h.Button(platform::InputEvent::kRight, false, h.Now() + 10);
            return;
        }
        h.Key(vk, true, h.Now());
        // Let go 10 ms after the press, less than one 20 ms frame, so the tap does not turn into a
        // held key.
        h.Key(vk, false, h.Now() + 10);
    }
    // The paths of the voices now playing, in the order the device made them, so a comparison also
    // checks the order.
    std::vector<std::string> Playing() {
        std::vector<std::string> playing;
        for (const auto& voice : device->made)
            if (voice->playing_) playing.push_back(voice->path_);
        return playing;
    }

    // A step that lets that many frames pass.
    static std::function<bool()> Frames(int32_t count) {
        // Frames(3) counts left down to 2, 1 and 0, answering false each time, and answers true at
        // -1 on the fourth call. It then sets left back to 3, so the step can be used again.
        return [count, left = count]() mutable { return --left < 0 ? (left = count, true) : false; };
    }
    static std::string SystemLog() {
        std::ifstream log(GetSystemLog().GetFileName());
        return std::string((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
    }

    // Must stay declared before inFolder_, which is built from its path. Members are destroyed in
    // reverse order, so inFolder_ goes first, while the folder still exists.
    platform::TempFolder folder_;
    // The system log is written into the current folder.
    platform::WorkingFolder inFolder_{folder_.Path()};
    // A test lists in its files what can be opened; its made list holds the voices created so far,
    // which Playing() goes through.
    ref_ptr<FakeDevice> device{new FakeDevice};
    ref_ptr<HistoryDirector> director;
    ref_ptr<AVG_TextWindow> gameWindow;
};

TEST_F(HistoryScreenTest, ScrollsBackThreePagesShowingTheirTextAndNamesReplaysAVoiceAndCloses) {
    std::vector<Page> pages = NumberedPages(5);
    // The oldest page alone has a voice, so the "voice" flag must be 0 on entry 1 and 1 on entry
    // 4.
    pages[4].voice = "v4.wav";
    device->files = {"voice/v4.wav"};
    const ref_ptr<IGCDBNode> history = History(pages);
    PlayHistory("disable", "disable", [&] {
        RunScreen(history.Get(),
                  {
                      // It opens on the page before the newest, over the game's hidden window.
                      Shows(1, pages),
                      [&] {
                          EXPECT_EQ(FindCDBLong(Local(), "/system/history/active"), 1);
                          EXPECT_FALSE(gameWindow->IsVisible());
                          EXPECT_TRUE(Screen()->GetWindow()->IsVisible());
                          EXPECT_TRUE(Screen()->GetWindow()->GetFrame()->IsVisible());
                          EXPECT_EQ(Enabled("prev"), 1);
                          // Off although entry 0 is newer: going forward from entry 1 closes the
                          // screen instead of showing the newest page.
                          EXPECT_EQ(Enabled("next"), 0);
                          EXPECT_EQ(Enabled("voice"), 0);
                          return true;
                      },
                      Press(win::VK_PRIOR),
                      Shows(2, pages),
                      Press(win::VK_UP),
                      Shows(3, pages),
                      Request("prev"),
                      Shows(4, pages),
                      [&] {
                          // The oldest page: nothing further back, and its voice not played by itself.
                          EXPECT_EQ(Enabled("prev"), 0);
                          EXPECT_EQ(Enabled("next"), 1);
                          EXPECT_EQ(Enabled("voice"), 1);
                          // The screen has taken the request back, so one request moved one page,
                          // from entry 3 to entry 4.
                          EXPECT_EQ(Input()->GetLongData("prev")->GetValue(), 0);
                          EXPECT_EQ(Playing(), std::vector<std::string>{});
                          return true;
                      },
                      Request("play"),
                      [&] { return Playing() == std::vector<std::string>{"voice/v4.wav"}; },
                      Press(win::VK_ESCAPE),
                  });
        // ShowHistory has returned by now, and the job must have left the tree with it.
        EXPECT_EQ(Screen(), nullptr);
        EXPECT_EQ(FindCDBLong(Local(), "/system/history/active"), 0);
        EXPECT_TRUE(gameWindow->IsVisible());
        // The voice ends with the screen.
        EXPECT_EQ(Playing(), std::vector<std::string>{});
    });
}

TEST_F(HistoryScreenTest, AHistoryWithoutEntriesShowsAnEmptyWindowThatTheCancelKeyCloses) {
    // Four ways to have nothing to show: a count of 0, a null node, a node without the count, and
    // a count below zero.
    const std::vector<std::pair<const char*, ref_ptr<IGCDBNode>>> cases = {
        {"no entries", History({})},
        {"no node", ref_ptr<IGCDBNode>()},
        {"no count", ref_ptr<IGCDBNode>(new GLibCDBNode)},
        {"a negative count", [] {
             // The two entries really are in the node, so this shows that the count decides and
             // not the entries found.
             ref_ptr<IGCDBNode> history = History(NumberedPages(2));
             EXPECT_EQ(history->GetLongData("info/num")->SetValue(-3), kGOk);
             return history;
         }()},
    };
    PlayHistory("enable", "enable", [&] {
        for (const auto& [what, history] : cases) {
            RunScreen(history.Get(), {
                [&] {
                    HistoyScreenJob* screen = Screen();
                    if (!screen) return false;
                    // -1 stands for no entry; the window still opens, with empty text.
                    EXPECT_EQ(screen->GetCurrentIndex(), -1) << what;
                    EXPECT_TRUE(screen->GetWindow()->IsVisible()) << what;
                    EXPECT_EQ(Shown(screen->GetWindow()->GetTextSprite()), "") << what;
                    EXPECT_FALSE(gameWindow->IsVisible()) << what;
                    return true;
                },
                Press(win::VK_ESCAPE),
            });
            EXPECT_EQ(FindCDBLong(Local(), "/system/history/active"), 0) << what;
            EXPECT_TRUE(gameWindow->IsVisible()) << what;
        }
    });
}

TEST_F(HistoryScreenTest, KeysAndRequestsMoveWithinTheHistoryAndForwardFromTheNewestPagesCloses) {
    struct Case {
        const char* what;
        int32_t count;
        // A number is a virtual key to press and a string is the name of a request to set, applied
        // in turn.
        std::vector<std::variant<uint8_t, const char*>> inputs;
        // The entry expected after all inputs. With five pages, two steps back from entry 1 reach
        // 3 and one forward gives 2. A closing input leaves the index at 1.
        int32_t index;
        bool closed;
    };
    const Case cases[] = {
        {"one entry opens on it", 1, {}, 0, false},
        {"two entries open on the older, with nothing further back", 2, {}, 1, false},
        {"down from the page before the newest shows the newest", 5, {win::VK_DOWN}, 0, false},
        {"forward from the page before the newest closes", 5, {win::VK_NEXT}, 1, true},
        {"forward further back goes one page newer", 5, {win::VK_PRIOR, win::VK_PRIOR, win::VK_NEXT}, 2, false},
        {"the newer request stops at the newest", 5, {"next", "next"}, 0, false},
        {"older stops at the oldest", 3, {win::VK_UP, win::VK_LEFT, "prev"}, 2, false},
        {"the window's stop closes", 5, {"stop"}, 1, true},
        {"the right button cancels", 5, {win::VK_RBUTTON}, 1, true},
    };
    PlayHistory("enable", "disable", [&] {
        for (const Case& c : cases) {
            // The opening entry is 1, the page before the newest, unless there is just one page: a
            // count of 1 gives 1 - 1 = 0.
            std::vector<std::function<bool()>> steps{Shows(c.count < 2 ? c.count - 1 : 1, NumberedPages(c.count))};
            for (const auto& input : c.inputs) {
                steps.push_back(std::holds_alternative<uint8_t>(input) ? Press(std::get<uint8_t>(input))
                                                                       : Request(std::get<const char*>(input)));
                // Six frames are 120 ms. A key needs two frames to arrive, so this input has been
                // handled before the next one or the final check.
                steps.push_back(Frames(6));
            }
            steps.push_back([&] {
                EXPECT_EQ(Screen()->GetCurrentIndex(), c.index) << c.what;
                // Going back is possible while an older entry exists: index 1 of 5 gives 2 < 5 and
                // so 1, index 2 of 3 gives 3 < 3 and so 0.
                EXPECT_EQ(Enabled("prev"), c.index + 1 < c.count) << c.what;
                // A closing screen is still in the tree at this point, so its request can be read
                // before ShowHistory returns.
                EXPECT_EQ(Screen()->IsCloseRequested(), c.closed) << c.what;
                // Where the inputs did not close the screen, the script must, or ShowHistory would
                // run on until the frame limit.
                if (!c.closed) {
                    EXPECT_EQ(Input()->GetLongData("stop")->SetValue(1), kGOk);
                }
                return true;
            });
            RunScreen(History(NumberedPages(c.count)).Get(), steps);
            EXPECT_EQ(Input()->GetLongData("stop")->GetValue(), 0) << c.what;
        }
    });
}

TEST_F(HistoryScreenTest, AKeyHeldOverASecondMovesTwoPagesARepeatAndNeverPastTheOldest) {
    constexpr int32_t kCount = 30;
    std::vector<std::pair<uint32_t, int32_t>> moves;  // hold time, pages moved
    PlayHistory("enable", "disable", [&] {
        // The screen opens on entry 1, so the first move is measured from there.
        int32_t last = 1;
        RunScreen(History(NumberedPages(kCount)).Get(),
                  {Shows(1, NumberedPages(kCount)),
                   [&] {
                       // Pressed without a release, in a step that runs once; the hold time then
                       // grows until the release two steps on.
                       h.Key(win::VK_UP, true, h.Now());
                       return true;
                   },
                   [&] {
                       // This step is called at each frame until the key has been held for over
                       // 3000 ms, and notes each change of index with the hold time at which it
                       // was seen.
                       const int32_t index = Screen()->GetCurrentIndex();
                       if (index != last) moves.emplace_back(AppInput()->GetHoldTime(kActionUp), index - last);
                       last = index;
                       return AppInput()->GetHoldTime(kActionUp) > 3000;
                   },
                   [&] {
                       h.Key(win::VK_UP, false, h.Now());
                       // Index 29 of 30 pages: the key was still down when the oldest page was
                       // reached, and the index went no further.
                       EXPECT_EQ(Screen()->GetCurrentIndex(), kCount - 1);
                       return true;
                   },
                   Request("stop")});
    });
    ASSERT_FALSE(moves.empty());
    bool fast = false;
    for (const auto& [held, pages] : moves) {
        // Up to this hold time a repeat moves one page. Later a move of 2 must occur at least
        // once, but a 1 is accepted too, as the last step from entry 28 to 29 can be no longer.
        if (held <= HistoyScreenJob::kFastHoldMs) {
            EXPECT_EQ(pages, 1) << held;
        } else if (pages == 2) {
            fast = true;
        }
    }
    EXPECT_TRUE(fast);
}

TEST_F(HistoryScreenTest, VoiceGroupsPlayOneAfterAnotherAndAMissingFileIsOnlyLogged) {
    device->files = {"voice/a.wav", "voice/b.wav", "voice/c.wav"};
    // Collects the different sets of voices seen over that many frames. Comparing the whole set
    // also proves that no other combination ever played in between.
    const auto playingFor = [&](int32_t frames) {
        std::set<std::vector<std::string>> seen;
        for (int32_t i = 0; i < frames; ++i) {
            Step();
            seen.insert(Playing());
        }
        return seen;
    };
    PlayHistory("enable", "disable", [&] {
        ref_ptr<HistoryVoiceJob> voices(new HistoryVoiceJob(player.Get()));
        ASSERT_EQ(root()->AddChild(voices.Get(), 1), kGOk);
        // Two voices that start together, a gone file, then one more.
        voices->QueueVoices("a.wav\x81\x97" "c.wav|gone.wav|b.wav", "Ann", -500);
        // One combination in ten frames: both voices of the first group start in the same frame,
        // and the later groups wait for them.
        EXPECT_EQ(playingFor(10), (std::set<std::vector<std::string>>{{"voice/a.wav", "voice/c.wav"}}));
        // Ends the first group as if the voices had run out. A frame without any voice follows,
        // then "b.wav"; the missing file in between does not hold up the queue.
        for (const auto& voice : device->made) voice->playing_ = false;
        EXPECT_EQ(playingFor(10), (std::set<std::vector<std::string>>{{}, {"voice/b.wav"}}));
        EXPECT_EQ(voices->GetQueuedCount(), 0u);
        // Another page's voice stops what plays.
        voices->QueueVoices("a.wav", "", 0);
        // Checked before any step: queueing stops the old voice at once, while the new one starts
        // in the frames that follow.
        EXPECT_EQ(Playing(), std::vector<std::string>{});
        Step(2);
        EXPECT_EQ(Playing(), std::vector<std::string>{"voice/a.wav"});
        // Taking the job out of the tree must silence its voice as well.
        ASSERT_EQ(voices->Detach(), kGOk);
        Step(2);
        EXPECT_EQ(Playing(), std::vector<std::string>{});
        // The second byte of ポ is 0x7C, the code of '|': it splits nothing.
        voices->QueueVoices("\x83\x7C.wav|b.wav", "", 0);
        // Nothing leaves the queue now, as the job is detached. Splitting byte by byte would cut
        // the first name in two and give 3 groups instead of 2.
        EXPECT_EQ(voices->GetQueuedCount(), 2u);
    });
    EXPECT_NE(SystemLog().find("history: voice not found in \"gone.wav\""), std::string::npos) << SystemLog();
}

TEST_F(HistoryScreenTest, WithScreenReplayOnlyAnEntryOfAnotherLineOrPictureIsRebuilt) {
    std::vector<Page> pages = NumberedPages(5);
    // With all lines equal, just the pictures set below can tell entries 1 to 3 apart; entry 4
    // then differs from entry 3 by its line alone.
    for (Page& page : pages) page.line = 20;
    pages[4].line = 40;
    ref_ptr<IGCDBNode> history = History(pages);
    // Entries 3 and 4 show another background than entries 1 and 2.
    for (int32_t entry : {3, 4})
        ASSERT_EQ(history->GetLongData(("history/" + std::to_string(entry) + "/plane/bg/no").c_str())->SetValue(5),
                  kGOk);
    PlayHistory("enable", "enable", [&] {
        RunScreen(history.Get(), {Shows(1, pages), Frames(60), Press(win::VK_UP), Shows(2, pages), Frames(60),
                                  Press(win::VK_UP), Shows(3, pages), Frames(60), Press(win::VK_UP), Shows(4, pages),
                                  Frames(60), Request("stop")});
        // Guards the begin() + 3 below, which needs at least three elements.
        ASSERT_GE(director->restored.size(), 3u);
        // Entry 1 on opening, not entry 2 (its line and pictures are entry 1's), entry 3
        // for its picture, entry 4 for its line; then the story's page again.
        EXPECT_EQ(std::vector<int32_t>(director->restored.begin(), director->restored.begin() + 3),
                  (std::vector<int32_t>{20, 20, 40}));
        // Three rebuilds while scrolling and one after closing, four in all; a needless one for
        // entry 2 would make it five.
        EXPECT_EQ(director->restored.size(), 4u);
    });
}

TEST_F(HistoryScreenTest, AQuitWhileTheScreenIsUpPutsTheGameBack) {
    const ref_ptr<IGCDBNode> history = History(NumberedPages(3));
    PlayHistory("enable", "enable", [&] {
        // Remembered to check that the director has the same stand manager again after the screen
        // was broken off.
        GLibStandMng* stands = director->GetStandMng();
        ref_ptr<HistoyScreenJob> screen;
        const ref_ptr<game_ui_test::FrameProbe> probe(new game_ui_test::FrameProbe([&] {
            // Quits once, in the first frame that finds the screen. The reference taken here keeps
            // the job alive for the check after the exception.
            if (screen || !Screen()) return;
            screen = ref_ptr<HistoyScreenJob>(Screen());
            app_->Quit(0);
        }));
        ASSERT_EQ(root()->AddChild(probe.Get(), std::numeric_limits<int32_t>::max()), kGOk);
        // The quit leaves ShowHistory as an exception, so whatever the checks below expect to be
        // put back has to happen while the stack unwinds.
        EXPECT_THROW((void)director->ShowHistory(history.Get(), 0), GLibAppQuitException);  // best-effort
        // The probe's function refers to locals of this body, so it must not stay in the tree.
        ASSERT_EQ(probe->Detach(), kGOk);
        ASSERT_TRUE(screen);
        EXPECT_EQ(FindCDBLong(Local(), "/system/history/active"), 0);
        EXPECT_TRUE(gameWindow->IsVisible());
        EXPECT_EQ(director->GetStandMng(), stands);
    });
}

TEST_F(HistoryScreenTest, WithAutomaticReplayAPageShownPlaysItsVoiceWhichGoesOnOverAPageWithout) {
    std::vector<Page> pages = NumberedPages(4);
    pages[2].voice = "v2.wav";
    device->files = {"voice/v2.wav"};
    PlayHistory("enable", "disable", [&] {
        RunScreen(History(pages).Get(), {Shows(1, pages), Press(win::VK_UP), Shows(2, pages),
                                         [&] { return Playing() == std::vector<std::string>{"voice/v2.wav"}; },
                                         Frames(3), Press(win::VK_UP), Shows(3, pages), Frames(3),
                                         [&] {
                                             // Entry 3 has no voice of its own, so moving to it
                                             // neither stops nor replaces the voice of entry 2.
                                             EXPECT_EQ(Playing(), std::vector<std::string>{"voice/v2.wav"});
                                             // The flag follows the page shown, not what is
                                             // playing: it is 0 while the earlier page's voice
                                             // still sounds.
                                             EXPECT_EQ(Enabled("voice"), 0);
                                             return true;
                                         },
                                         Request("stop")});
    });
}

}  // namespace
