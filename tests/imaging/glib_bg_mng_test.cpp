/*
 * Tests the picture manager from file or stream, through the loaders, to the shared cache. A
 * cached load looks up its key first, then opens the source, asks CanLoad, calls Load and keeps
 * the result. A failure at one of these steps puts a message in boxes, which the base fixture
 * provides, and a damaged picture also gets a log line. Uncached loads bypass the cache and stay
 * silent. Each test works on a PNG written to a temporary folder below the current one, and
 * inspects the cache through the interface manager.
 */
#include "imaging/glib_bg_mng.h"

#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "foundation/debug_channel.h"
#include "foundation/glib_if_singleton.h"
#include "imaging/bg_loaders.h"
#include "imaging/picture_status.h"
#include "modules/loader/png_writer.h"
#include "picture_test_support.h"

namespace {

using namespace picture_test;

// The start of each report, in Shift-JIS.
const std::string kCannotOpen =
    "\x83\x74\x83\x40\x83\x43\x83\x8b\x82\xaa\x83\x49\x81\x5b\x83\x76\x83\x93\x82\xc5\x82\xab\x82\xdc\x82\xb9\x82\xf1 (";
const std::string kRejected = "\x83\x74\x83\x40\x83\x43\x83\x8b\x82\xaa\x88\xd9\x8f\xed\x82\xc5\x82\xb7 CanLoad (";
const std::string kLoadFailed = "\x83\x8d\x81\x5b\x83\x68\x8e\xb8\x94\x73 Load (";

// Searching backwards from position 0 can match only at the start, so the rest of the text is not
// scanned.
bool StartsWith(const std::string& text, const std::string& prefix) { return text.rfind(prefix, 0) == 0; }

// A folder of its own under the current folder (the stream manager takes relative paths
// only), removed afterwards.
class LocalFolder {
public:
    LocalFolder() {
        // mkdtemp writes the final name over the X's, so this must be a writable array and not a
        // pointer to a literal. If it fails, name_ stays empty and the destructor removes nothing.
        char pattern[] = "bgmng-XXXXXX";
        name_ = mkdtemp(pattern) ? pattern : "";
    }
    ~LocalFolder() {
        // The overload with an error code does not throw on a file system error, which would end
        // the program inside a destructor.
        std::error_code error;
        if (!name_.empty()) std::filesystem::remove_all(name_, error);
    }
    const std::string& Name() const { return name_; }
    std::string Path(const std::string& file) const { return name_ + "/" + file; }
    void Write(const std::string& file, const std::vector<uint8_t>& bytes) const {
        std::ofstream out(Path(file), std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }

private:
    std::string name_;
};

class GLibBgMngTest : public PictureFixture {
protected:
    void SetUp() override {
        LoadLoaderModule();
        ASSERT_EQ(CreateInstance<IGBgMng>(kClassGLibBgMng, mng_), kGOk);
        // The base folder ends in a slash; cache keys are this folder followed by the picture's
        // name, as the Contains checks below spell out.
        mng_->SetBaseFolder((folder_.Name() + "/").c_str());
        ref_ptr<IGBg> image = PositionImage(16, 8, 1, 0x80);
        ASSERT_TRUE(EncodePng(image.Get(), png_));
        folder_.Write("pic.png", png_);
    }

    [[nodiscard]] GResult Load(const char* name, ref_ptr<IGBg>& out, int32_t flag = 5) {
        // Starts as null, so a failed load empties out even if it held a picture from an earlier
        // call.
        IGBg* image = nullptr;
        const GResult result = mng_->Load(name, &image, flag);
        out = AdoptBg(image);
        return result;
    }
    [[nodiscard]] GResult LoadStream(IGStream* stream, const char* key, ref_ptr<IGBg>& out) {
        IGBg* image = nullptr;
        const GResult result = mng_->LoadFromStream(stream, &image, key, 5);
        out = AdoptBg(image);
        return result;
    }
    ref_ptr<IGIfCash1> Cache() {
        ref_ptr<IGIfCash1> cache;
        // A non-fatal check, since gtest's ASSERT macros cannot be used in a function that returns
        // a value. The caller gets an empty pointer on failure.
        EXPECT_GE(GetInterfaceMng()->GetInstance(kInstanceImageCache, cache.PrepareOutPtr()), 0);
        return cache;
    }

    LocalFolder folder_;
    ref_ptr<IGBgMng> mng_;
    std::vector<uint8_t> png_;
};

TEST_F(GLibBgMngTest, TheCacheIsASharedServiceWithItsBudget) {
    ref_ptr<IGIfCash1> cache = Cache();
    ASSERT_TRUE(cache);
    EXPECT_EQ(cache->GetBudget(), GLibBgMng::kCacheBudget);
    // A value that differs from the default, to show that making a second manager finds the
    // existing cache and sets its budget back. The budget thus belongs to all managers together,
    // not to one.
    ASSERT_EQ(cache->SetBudget(5), kGOk);
    ref_ptr<IGBgMng> second;
    ASSERT_EQ(CreateInstance<IGBgMng>(kClassGLibBgMng, second), kGOk);
    EXPECT_EQ(Cache().Get(), cache.Get());
    EXPECT_EQ(cache->GetBudget(), GLibBgMng::kCacheBudget);
    ASSERT_EQ(mng_->SetCacheBudget(1234), kGOk);
    EXPECT_EQ(cache->GetBudget(), 1234u);
}

TEST_F(GLibBgMngTest, ASecondLoadIsServedFromTheCacheWithoutOpeningTheFile) {
    ref_ptr<IGBg> first, second;
    ASSERT_EQ(Load("pic.png", first), kGOk);
    EXPECT_EQ(*first->GetRect(), (GRect{0, 0, 16, 8}));
    // With the file gone, the second load can succeed only from the cache.
    std::filesystem::remove(folder_.Path("pic.png"));
    ASSERT_EQ(Load("pic.png", second), kGOk);
    EXPECT_EQ(second.Get(), first.Get());
    EXPECT_TRUE(Cache()->Contains((folder_.Name() + "/pic.png").c_str()));
    EXPECT_TRUE(boxes.empty());
}

TEST_F(GLibBgMngTest, ExtensionsSelectLoadersWithoutCase) {
    // The name differs from pic.png in more than case, so a cached pic.png could not answer for
    // it.
    folder_.Write("PIC2.PNG", png_);
    ref_ptr<IGBg> image;
    EXPECT_EQ(Load("PIC2.PNG", image), kGOk);
    EXPECT_TRUE(image);
    // Another extension: silent failure, the file is never opened.
    folder_.Write("pic.gif", png_);
    EXPECT_EQ(Load("pic.gif", image), kGFail);
    EXPECT_EQ(Load("pic", image), kGFail);
    EXPECT_FALSE(image);
    EXPECT_TRUE(boxes.empty());
}

TEST_F(GLibBgMngTest, FailedLoadsReportWhyAndCacheNothing) {
    folder_.Write("text.png", {'n', 'o', 't', ' ', 'a', ' ', 'p', 'n', 'g'});
    // A PNG's signature and header chunk take 33 bytes. Cutting at 40 leaves both whole and breaks
    // the next chunk, so CanLoad accepts the file and it is Load that fails.
    std::vector<uint8_t> cut(png_.begin(), png_.begin() + 40);
    folder_.Write("cut.png", cut);
    // One case for each step that can fail: opening, CanLoad, Load. The missing file gets a
    // message but no log line.
    const struct {
        const char* name;
        const std::string& report;
        const char* logged;  // the system log's line, once however often it fails; null: none
    } cases[] = {{"missing.png", kCannotOpen, nullptr},
                 {"text.png", kRejected, "picture text.png cannot be loaded: "},
                 {"cut.png", kLoadFailed, "picture cut.png cannot be loaded: the picture data is damaged (80010402)"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        boxes.clear();
        GetSystemLog().echo = true;
        SetDebugChannelOpen(true);
        testing::internal::CaptureStderr();
        // Failing twice shows the difference between the two channels: a message for each attempt,
        // but one log line in total.
        for (int attempt = 0; attempt < 2; ++attempt) {
            ref_ptr<IGBg> image;
            EXPECT_EQ(Load(c.name, image), kGFail);
            EXPECT_FALSE(image);
        }
        const std::string log = testing::internal::GetCapturedStderr();
        // Only EXPECT checks stand between switching the log on and off. They do not leave the
        // test, so the switches are put back even when a check fails.
        GetSystemLog().echo = false;
        SetDebugChannelOpen(false);
        ASSERT_EQ(boxes.size(), 2u);
        EXPECT_TRUE(StartsWith(boxes[0], c.report)) << boxes[0];
        EXPECT_FALSE(Cache()->Contains((folder_.Name() + "/" + c.name).c_str()));
        // The line must stand at the very start of the output. Where none is expected, the search
        // is for any "picture " and must find nothing.
        EXPECT_EQ(log.find(c.logged ? c.logged : "picture "), c.logged ? 0u : std::string::npos) << log;
        // Looks for a second occurrence after the first. If there is no first, npos + 1 wraps to 0
        // and the whole text is searched once more, again without a hit.
        EXPECT_EQ(log.find("cannot be loaded", log.find("cannot be loaded") + 1), std::string::npos) << log;
    }
    // boxes is cleared at the start of each round, so it now holds the messages for cut.png. Here
    // the whole text is compared, including the result code.
    EXPECT_EQ(boxes[0], kLoadFailed + "80010402)");
}

TEST_F(GLibBgMngTest, StreamLoadsUseTheKey) {
    ref_ptr<IGBg> first, again;
    ASSERT_EQ(LoadStream(MemStreamOf(png_).Get(), "key", first), kGOk);
    // A cached key answers without reading the stream, whatever it holds.
    ref_ptr<IGStream> garbage = MemStreamOf({1, 2, 3});
    ASSERT_EQ(LoadStream(garbage.Get(), "key", again), kGOk);
    EXPECT_EQ(again.Get(), first.Get());
    EXPECT_EQ(garbage->Tell(), 0u);
    // Without a key nothing is looked up or kept.
    ref_ptr<IGBg> unkeyed;
    ASSERT_EQ(LoadStream(MemStreamOf(png_).Get(), nullptr, unkeyed), kGOk);
    EXPECT_NE(unkeyed.Get(), first.Get());
    EXPECT_FALSE(Cache()->Contains(""));
}

TEST_F(GLibBgMngTest, AStreamNoLoaderTakesFailsCachedLoadsAndGivesUncachedOnesNothing) {
    ref_ptr<IGStream> garbage = MemStreamOf({1, 2, 3, 4, 5, 6, 7, 8, 9});
    ref_ptr<IGBg> image;
    EXPECT_EQ(LoadStream(garbage.Get(), "k", image), kGFail);
    // The uncached loads answer success and leave out as it was, with no message.
    IGBg* raw = nullptr;
    EXPECT_EQ(mng_->LoadFromStreamUncached(garbage.Get(), &raw), kGOk);
    EXPECT_EQ(raw, nullptr);
    EXPECT_EQ(mng_->LoadFileUncached("missing.png", &raw), kGOk);
    EXPECT_EQ(raw, nullptr);
    EXPECT_TRUE(boxes.empty());
    // The cached file load reports the missing file.
    EXPECT_EQ(Load("missing.png", image), kGFail);
    ASSERT_EQ(boxes.size(), 1u);
    // The message gives the name as the caller passed it, without the base folder.
    EXPECT_EQ(boxes[0], kCannotOpen + "missing.png)");
}

TEST_F(GLibBgMngTest, UncachedLoadsKeepNothing) {
    IGBg* raw = nullptr;
    ASSERT_EQ(mng_->LoadFileUncached("pic.png", &raw), kGOk);
    ref_ptr<IGBg> image = AdoptBg(raw);
    ASSERT_TRUE(image);
    EXPECT_FALSE(Cache()->Contains((folder_.Name() + "/pic.png").c_str()));
    EXPECT_FALSE(static_cast<GLibBg*>(image.Get())->IsShared());
}

TEST_F(GLibBgMngTest, TrimmingReleasesImagesNobodyHolds) {
    // Room for one 16 × 8 picture at four bytes a pixel, 512 in all. Both pictures are still
    // cached after the first trim, although together they need twice that, because one of them is
    // held.
    ASSERT_EQ(mng_->SetCacheBudget(16 * 8 * 4), kGOk);
    folder_.Write("b.png", png_);
    ref_ptr<IGBg> held;
    ASSERT_EQ(Load("pic.png", held), kGOk);
    {
        // The inner scope ends this reference before the trim, leaving the cache as the only
        // holder of b.png.
        ref_ptr<IGBg> dropped;
        ASSERT_EQ(Load("b.png", dropped), kGOk);
    }
    ASSERT_EQ(mng_->TrimCache(), kGOk);
    EXPECT_TRUE(Cache()->Contains((folder_.Name() + "/pic.png").c_str()));
    // Within the budget: the most recently used unheld picture stays.
    EXPECT_TRUE(Cache()->Contains((folder_.Name() + "/b.png").c_str()));
    // With no budget left the unheld picture goes, but the held one stays: trimming does not take
    // a picture that is in use, so the cache can remain above its budget.
    ASSERT_EQ(mng_->SetCacheBudget(0), kGOk);
    ASSERT_EQ(mng_->TrimCache(), kGOk);
    EXPECT_FALSE(Cache()->Contains((folder_.Name() + "/b.png").c_str()));
    EXPECT_TRUE(Cache()->Contains((folder_.Name() + "/pic.png").c_str()));
}

TEST_F(GLibBgMngTest, LoadBgGoesThroughTheRegisteredManager) {
    // LoadBg takes no manager argument and finds it under this id, so the registration has to come
    // first. It returns an empty pointer when the load fails.
    ASSERT_EQ(GetInterfaceMng()->RegisterInstance(kInstanceBgMng, mng_.Get()), kGOk);
    ref_ptr<IGBg> image = LoadBg("pic.png", 5);
    ASSERT_TRUE(image);
    EXPECT_FALSE(LoadBg("missing.png", 5));
}

TEST_F(GLibBgMngTest, CachedImagesAreShared) {
    ref_ptr<IGBg> image;
    ASSERT_EQ(Load("pic.png", image), kGOk);
    auto* bg = static_cast<GLibBg*>(image.Get());
    EXPECT_TRUE(bg->IsShared());
#ifdef NDEBUG
    GTEST_SKIP() << "drawing into a shared image is caught in debug builds";
#else
    // EXPECT_DEATH runs the Fill in a child process, so this one goes on, and the text must appear
    // in the child's error output.
    EXPECT_DEATH((void)bg->Fill(0, nullptr), "shared through the image cache");  // never returns
#endif
}

// A loader that takes streams starting with 'F' and then reports success without an image.
class EmptyLoader : public GLibUnknown<IGBgLoader> {
public:
    [[nodiscard]] GResult CanLoad(IGStream* stream) override {
        uint8_t first = 0;
        const uint32_t position = stream->Tell();
        // The byte is looked at only if one was really read. The position is then put back, so
        // asking does not use up the stream.
        const bool taken = stream->Read(&first, 1) == 1 && first == 'F';
        stream->Seek(position);
        return taken ? kGOk : kGFail;
    }
    [[nodiscard]] GResult Reserved() override { return kGOk; }
    // The out pointer is not touched, so the caller's null stays null although the result is
    // success.
    [[nodiscard]] GResult Load(IGStream*, IGBg**, int32_t) override { return kGOk; }
};

// Kept apart from GLibBgMngTest, whose SetUp loads the real loader module. Here the stub is
// registered before the manager is made.
class GLibBgMngEmptyLoaderTest : public PictureFixture {};

TEST_F(GLibBgMngEmptyLoaderTest, SuccessWithoutAnImageFailsOnlyTheCachedLoad) {
    ASSERT_EQ(GetInterfaceMng()->RegisterFactory(kClassPgxLoader, new GLibFactory<EmptyLoader>), kGOk);
    ref_ptr<IGBgMng> mng;
    ASSERT_EQ(CreateInstance<IGBgMng>(kClassGLibBgMng, mng), kGOk);
    // Passed to both loads. A success without an image is an error when something has to be
    // cached, with its own code in the message, but the uncached load hands it on as success and
    // adds no message.
    IGBg* image = nullptr;
    // Nothing could be kept under the key.
    EXPECT_EQ(mng->LoadFromStream(MemStreamOf({'F'}).Get(), &image, "k", 5), kGFail);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], kLoadFailed + "80010405)");
    EXPECT_EQ(mng->LoadFromStreamUncached(MemStreamOf({'F'}).Get(), &image), kGOk);
    EXPECT_EQ(image, nullptr);
    EXPECT_EQ(boxes.size(), 1u);
}

}  // namespace
