/*
 * Plays a scenario without a screen, writing its pages, menus, game commands and exit code to one
 * stream and problems to another. Load moves the process into the game folder, fills the system
 * node and initialises the player; Run or RunFromSave then sets the starting point, and Play lets
 * the player go. During the run the director's callbacks lead back here to print pages and answer
 * menus. A refused choice or a failed save ends the run from inside a callback and leaves a flag
 * that Play reads afterwards. Script errors gather in a memory stream, which is emptied before
 * each page and menu.
 */
#include "tools/story/story_runner.h"

#include <filesystem>
#include <system_error>

#include "foundation/cdb_data.h"
#include "foundation/config_info.h"
#include "foundation/error_report.h"
#include "foundation/file_stream.h"
#include "foundation/foundation_classes.h"
#include "foundation/glib_archive2.h"
#include "foundation/glib_interface_mng.h"
#include "foundation/sjis.h"
#include "game/additional_archives.h"
#include "game/director/avg_director.h"
#include "game/game_folders.h"
#include "scenario/cdb_read.h"
#include "scenario/global_save.h"
#include "scenario/save_folder.h"
#include "scenario/scenario_messages.h"

namespace fs = std::filesystem;

namespace {

// "a,b" for a LongArray item, empty when absent.
std::string Pair(IGCDBNode* node, const char* path) {
    // The node may be null, so callers can pass a lookup result straight in. An item of another
    // type counts as absent, because the cast below relies on the type check.
    IGCDBData* data = node ? node->FindData(path) : nullptr;
    if (!data || data->GetType() != kCDBLongArray) return "";
    auto* array = static_cast<IGCDBDataLongArray*>(data);
    return std::to_string(array->GetAt(0)) + "," + std::to_string(array->GetAt(1));
}

// The picture's items that the node holds.
std::string Picture(IGCDBNode* picture) {
    // Presence is tested with FindData and not by value, so a stored 0 is printed while a missing
    // item is left out. Each part brings its own leading space: no 12 and pos 0,40 build " no 12
    // pos 0,40".
    std::string line;
    if (picture->FindData("no")) line += " no " + std::to_string(FindCDBLong(picture, "no"));
    if (const std::string pos = Pair(picture, "plane_info/pos"); !pos.empty()) line += " pos " + pos;
    if (const std::string zoom = Pair(picture, "plane_info/zoom"); !zoom.empty()) line += " zoom " + zoom;
    if (picture->FindData("plane_info/alpha"))
        line += " alpha " + std::to_string(FindCDBLong(picture, "plane_info/alpha"));
    // Drops the leading space. The empty case must be kept apart, since substr(1) throws on an
    // empty string.
    return line.empty() ? line : line.substr(1);
}

constexpr char kSettingsFile[] = "config.cfg";

// The game folder the story is read in, as the player reads it in its own: the folder
// beside the story that holds the settings file, else the current folder when it holds
// one and the story lies inside it, else the folder beside the story.
fs::path GameFolder(const fs::path& story) {
    // With the current folder /game and the story /game/data/scn, /game/data is tried first; if it
    // has no settings file, the relative path "data/scn" shows that the story lies inside /game,
    // which is taken if it has one. A story at /other/scn gives "../other/scn" and stays with
    // /other.
    std::error_code error;
    const fs::path beside = story.parent_path();
    if (fs::exists(beside / kSettingsFile, error)) return beside;
    const fs::path current = fs::current_path(error);
    const fs::path inside = story.lexically_relative(current);
    // The error tested here is the one from current_path. This has to be worked out before the
    // next exists call overwrites it.
    const bool contained = !error && !inside.empty() && *inside.begin() != "..";
    if (contained && fs::exists(current / kSettingsFile, error)) return current;
    return beside;
}

// Whether the file opens as an archive.
bool IsArchive(const fs::path& file) {
    // The stream takes a Shift-JIS path, so a file name that cannot be converted counts as no
    // archive. This is a trial opening: the stream and archive made here are not handed on to the
    // player.
    const std::optional<std::string> path = Utf8ToSjis(file.string());
    ref_ptr<GLibFileStream> stream(new GLibFileStream());
    if (!path || !stream->Open(path->c_str(), "rb")) return false;
    ref_ptr<GLibArchive2> archive(new GLibArchive2());
    return GSucceeded(archive->Open(stream.Get()));
}

}  // namespace

// The conversion succeeds or fails for the string as a whole, so one bad sequence replaces the
// entire text with the marker.
std::string PrintableText(const std::string& sjis) { return SjisToUtf8(sjis).value_or("<not Shift-JIS>"); }

StoryRunner::StoryRunner(std::FILE* out, std::FILE* err) : out_(out), err_(err) {
    // The foundation classes are registered before the nodes, streams and player below are made.
    RegisterFoundationClasses(GetInterfaceMng());
    // Message boxes become lines on the error output and are answered with true at once, so the
    // run never waits for a click. The handler holds this pointer, as do several director
    // callbacks, and so must not outlive the runner.
    SetMessageBoxHandler([this](const std::string& text, const std::string&, MessageBoxKind) {
        std::fprintf(err_, "%s\n", PrintableText(text).c_str());
        return true;
    });
    system_ = ref_ptr<IGCDBNode>(new GLibCDBNode());
    player_ = ref_ptr<GLibScenario>(new GLibScenario());
    errorLog_ = ref_ptr<GLibMemStream>(new GLibMemStream());
    player_->SetErrorLog(errorLog_.Get(), false);
    director_ = ref_ptr<RecordingDirector>(new RecordingDirector());
    director_->onShowPage = [this](RecordingDirector&) { return ShowPage(); };
    director_->onGameCommand = [this](RecordingDirector&, IGCDBNode* page) { return RunGameCommand(page); };
    // RunGameCommand asks the same question again, so the two must keep using the same test.
    director_->isGameCommand = [](const char* name) { return IsAvgGameCommand(name); };
    director_->onMenu = [this](RecordingDirector&, IGCDBNode* menu) { return AnswerMenu(menu); };
    // Everything is printed as it happens; a story that never ends must not pile up records.
    director_->recordLimit = 0;
}

StoryRunner::~StoryRunner() {
    // The player goes before the director, system node and log it works with. The message box
    // handler is removed last, so a message raised while they go still finds its output.
    player_.Release();
    director_.Release();
    system_.Release();
    errorLog_.Release();
    SetMessageBoxHandler(nullptr);
}

bool StoryRunner::Load(const std::string& scenarioFolder) {
    story_ = scenarioFolder;
    // The stream manager reads only below the current folder, as the player does in its
    // game folder: the game folder becomes the current one.
    std::error_code error;
    // The path is made absolute while the current folder is still the caller's. A trailing slash
    // leaves no file name: "/game/scn/" is cut to "/game/scn", as otherwise its parent would be
    // the story folder itself and not /game.
    fs::path folder = fs::absolute(scenarioFolder, error).lexically_normal();
    if (!folder.has_filename()) folder = folder.parent_path();
    const fs::path gameFolder = GameFolder(folder);
    // The change lasts for the rest of the process, also when loading fails further down. The
    // settings file is opened by its bare name after this, so the order matters.
    fs::current_path(gameFolder, error);
    if (error || !fs::exists(folder, error)) {
        std::fprintf(err_, "brovel-story: %s: no such folder or archive\n", scenarioFolder.c_str());
        return false;
    }
    if (!fs::is_directory(folder, error) && !IsArchive(folder)) {
        std::fprintf(err_, "brovel-story: %s: neither a folder nor an archive\n", scenarioFolder.c_str());
        return false;
    }
    // With the game's settings, pictures, sounds and music are found where the player
    // finds them, in its archives too.
    const ConfigInfo config(kSettingsFile);
    // The settings file is optional. Without it the picture folders are left as they are and no
    // additional archives are mounted.
    const bool configured = fs::exists(kSettingsFile, error);
    if (configured) {
        WriteGameFolders(config, system_.Get());
        SetGamePictureFolders(config);
    }
    (void)system_->GetStringData("folder/scenario")->SetString(folder.lexically_relative(gameFolder).string().c_str());  // infallible
    // The player would quietly start afresh from a global save it cannot read, and then
    // write over it: the tool stops instead.
    if (!globalSave_.path.empty()) {
        // A file that cannot be opened is let through, as on a first run when no global save
        // exists yet. One that opens but does not load stops the tool before the player is
        // initialised.
        ref_ptr<IGStream> file = OpenFileForReading(globalSave_.path);
        if (file && !LoadGlobalSave(file.Get(), FindCDBString(system_.Get(), "app/name"))) {
            ReportFile(globalSave_, "not a global save of this story, or damaged");
            return false;
        }
    }
    // The outcome is kept and not returned at once, so that script errors logged during Init are
    // printed on failure too.
    const bool loaded = player_->Init(system_.Get(), true) == kGOk;
    if (configured) MountAdditionalArchives(config.GetString("archive/add"));
    if (!loaded) std::fprintf(err_, "brovel-story: %s: the scenario could not be loaded\n", scenarioFolder.c_str());
    FlushScriptErrors();
    return loaded;
}

void StoryRunner::SetGlobalSave(StoryFile file) {
    globalSave_ = std::move(file);
    // The argument has been moved from by now, so the path is read from the member.
    player_->SetGlobalSaveFile(globalSave_.path);
}

void StoryRunner::SaveAtPage(int32_t page, StoryFile file) {
    // The count of shown pages is raised before it is compared, so it starts at 1 and the default
    // page 0 never triggers a save.
    saveAtPage_ = page;
    saveAt_ = std::move(file);
}

bool StoryRunner::Run(const char* label) {
    if (GFailed(player_->Restart(label))) {
        // One line says why: the player's own report of the missing label is dropped.
        errorLog_->Clear();
        std::fprintf(err_, "brovel-story: %s: the story cannot start: none of its sheets has the label %s\n",
                     story_.c_str(), PrintableText(label).c_str());
        return false;
    }
    return Play();
}

bool StoryRunner::RunFromSave(const StoryFile& save) {
    ref_ptr<GLibFileStream> file(new GLibFileStream());
    if (!file->Open(save.path.c_str(), "rb")) {
        ReportFile(save, "the save cannot be opened");
        return false;
    }
    const bool loaded = GSucceeded(player_->LoadFromStream(file.Get()));
    // Flushed before the summary line, so the player's own details come first.
    FlushScriptErrors();
    if (!loaded) ReportFile(save, "not a save of this story, or damaged");
    return loaded && Play();
}

bool StoryRunner::Play() {
    // Page numbers for SaveAtPage start again with each run, while the position in the list of
    // choices carries on.
    pagesShown_ = 0;
    const GResult ran = player_->Run(director_.Get());
    FlushScriptErrors();
    if (GFailed(ran)) std::fputs("brovel-story: the story could not be started\n", err_);
    // A callback that ended the run has already printed its reason, so nothing is added here. The
    // flags are needed because ending early does not by itself make the player's result a failure.
    if (GFailed(ran) || saveFailed_ || choiceRefused_) return false;
    std::fprintf(out_, "exit %s\n", PrintableText(FindCDBString(system_.Get(), "exit/code")).c_str());
    bool played = true;
    // The story ended before the page was reached: asked to save at page 12 of a run that shows 9,
    // it prints the exit line, reports 9 pages and returns false.
    if (saveAtPage_ > 0 && !saved_) {
        ReportFile(saveAt_, FormatToString("nothing saved: the story showed %d pages", pagesShown_).c_str());
        played = false;
    }
    // The run wrote it already; this write tells whether it worked.
    if (!globalSave_.path.empty() && GFailed(player_->SaveGlobalData())) {
        ReportFile(globalSave_, "the global save could not be written");
        played = false;
    }
    return played;
}

GLIB_SC_SEQ_RESULT StoryRunner::ShowPage() {
    IGCDBNode* page = player_->GetPageNode();
    // The page's effect lines are applied first, so printing and saving both come after the
    // continual effects have been brought up to date.
    KeepContinualEffects(page);
    PrintPage(page);
    // With saveAtPage_ at 3, the first two calls and those from the fourth on return here; the
    // third goes on to save.
    if (++pagesShown_ != saveAtPage_) return GLIB_SC_SEQ_CONTINUE;
    if (GFailed(player_->SaveToFile(saveAt_.path.c_str(), nullptr))) {
        ReportFile(saveAt_, "the save could not be written");
        saveFailed_ = true;
        return GLIB_SC_SEQ_EXIT;
    }
    saved_ = true;
    return GLIB_SC_SEQ_CONTINUE;
}

void StoryRunner::ReportFile(const StoryFile& file, const char* problem) {
    std::fprintf(err_, "brovel-story: %s: %s\n", file.shown.c_str(), problem);
}

void StoryRunner::KeepContinualEffects(IGCDBNode* page) {
    IGCDBNode* lines = page ? page->GetNode("effect/line") : nullptr;
    if (!lines) return;
    CDBChildIterator* it = lines->FirstChild();
    while (IGCDBNode* line = lines->NextChild(it)) {
        const std::string command = FindCDBString(line, "command");
        const std::string id = FindCDBString(line, "param/id");
        // A loop line without an id is filed under "env_se"; the other two commands pass their id
        // as written, and further commands leave the books alone. Nothing may return from inside
        // this loop, since the iterator is freed after it.
        if (command == "se_loop") {
            // A loop the page cannot keep is only missing from what the tool reports.
            (void)player_->AddContinualEffect(id.empty() ? "env_se" : id.c_str(), line);  // best-effort
        } else if (command == "continue") {
            (void)player_->ContinueContinualEffect(id.c_str());  // infallible
        } else if (command == "stop") {
            (void)player_->RemoveContinualEffect(id.c_str());  // infallible
        }
    }
    (void)lines->FreeChildIterator(it);  // infallible
}

void StoryRunner::PrintPage(IGCDBNode* page) {
    // Errors logged on the way to this page are put out before its block.
    FlushScriptErrors();
    std::fprintf(out_, "page %s:%d\n", PrintableText(FindCDBString(page, "exec_ptr/label")).c_str(),
                 FindCDBLong(page, "exec_ptr/lineno"));
    // Empty values print no line. Conversion to UTF-8 happens here, so callers join engine strings
    // unconverted; converting a part beforehand would convert it twice.
    auto print = [this](const char* key, const std::string& value) {
        if (!value.empty()) std::fprintf(out_, "  %s: %s\n", key, PrintableText(value).c_str());
    };
    print("name", FindCDBString(page, "text/name"));
    print("text", FindCDBString(page, "text/text"));
    if (IGCDBNode* bg = page->GetNode("plane/bg")) print("bg", Picture(bg));
    if (IGCDBNode* cg = page->GetNode("plane/cg")) print("cg", Picture(cg));
    for (int32_t i = 0; i < 10; ++i) {
        IGCDBNode* stand = page->GetNode(FormatToString("plane/stand/%d", i).c_str());
        const std::string name = FindCDBString(stand, "name");
        // A slot with no name, or no node at all, is skipped.
        if (name.empty()) continue;
        print(FormatToString("stand%d", i).c_str(),
              name + " cloth " + FindCDBString(stand, "cloth") + " face " + std::to_string(FindCDBLong(stand, "face")) +
                  " manpu " + std::to_string(FindCDBLong(stand, "manpu")) + " pos " + Pair(stand, "plane_info/pos") +
                  " alpha " + std::to_string(FindCDBLong(stand, "plane_info/alpha")));
    }
    print("overlap", FindCDBString(page, "plane/overlap/name"));
    // Tested by node, so a page without music does not print a line of default numbers.
    if (page->GetNode("music"))
        print("music", "no " + std::to_string(FindCDBLong(page, "music/no")) + " volume " +
                           std::to_string(FindCDBLong(page, "music/volume")) + " from " +
                           std::to_string(FindCDBLong(page, "music/from")));
    print("voice", FindCDBString(page, "text/voice"));
    // Shared by the page's own lines and the continual ones. A child named 0 with command se_loop,
    // uid 3, lifetime 0 and the string id "rain" prints "effect: 0 se_loop uid 3 lifetime 0
    // id=rain". Parameters that are not strings are left out.
    auto printEffects = [&](const char* key, IGCDBNode* parent) {
        if (!parent) return;
        CDBChildIterator* it = parent->FirstChild();
        while (IGCDBNode* effect = parent->NextChild(it)) {
            std::string line = FindCDBString(effect, "command") + " uid " + std::to_string(FindCDBLong(effect, "uid")) +
                               " lifetime " + std::to_string(FindCDBLong(effect, "sys/lifetime"));
            if (IGCDBNode* params = effect->GetNode("param")) {
                CDBDataIterator* data = params->FirstData();
                while (IGCDBData* item = params->NextData(data))
                    if (item->GetType() == kCDBString)
                        line += std::string(" ") + item->GetName() + "=" +
                                static_cast<IGCDBDataString*>(item)->GetString();
                (void)params->FreeDataIterator(data);  // infallible
            }
            print(key, std::string(effect->GetName()) + " " + line);
        }
        (void)parent->FreeChildIterator(it);  // infallible
    };
    printEffects("effect", page->GetNode("effect/line"));
    printEffects("continual", page->GetNode("effect/continual"));
}

GLIB_SC_SEQ_RESULT StoryRunner::AnswerMenu(IGCDBNode* menu) {
    FlushScriptErrors();
    // The items as the window would list them: hidden ones left out, disabled ones marked.
    std::vector<int32_t> shown;
    std::string line = "menu";
    if (const std::string title = FindCDBString(menu, "menu_info/title"); !title.empty())
        line += " " + PrintableText(title);
    line += ":";
    IGCDBData* data = menu->FindData("menu_info/order");
    // A missing order, or one of another type, counts as an empty menu.
    auto* order = data && data->GetType() == kCDBLongArray ? static_cast<IGCDBDataLongArray*>(data) : nullptr;
    const uint32_t count = order ? order->GetCount() : 0;
    // Order 4, 7, 9 with show values 1, 0, 2 lists items 4 and 9 as 1) and 2), the second marked
    // disabled. Choice 1 then takes id 4, choice 2 is refused as disabled, and choice 3 names no
    // item.
    for (uint32_t i = 0; i < count; ++i) {
        const int32_t id = order->GetAt(static_cast<int32_t>(i));
        const std::string item = FormatToString("menu_item/%d/", id);
        const int32_t show = FindCDBLong(menu, (item + "show").c_str());
        if (show == 0) continue;
        shown.push_back(id);
        line += " " + std::to_string(shown.size()) + ")" + PrintableText(FindCDBString(menu, (item + "text").c_str()));
        if (show == 2) line += "(disabled)";
    }
    std::fprintf(out_, "%s\n", line.c_str());

    ++menusShown_;
    auto choosable = [&](size_t index) {
        return FindCDBLong(menu, FormatToString("menu_item/%d/show", shown[index]).c_str()) == 1;
    };
    size_t pick = 0;
    if (nextChoice_ < choices_.size()) {
        // The entry is used up even when it is refused. The range is tested first because
        // choosable indexes the shown list without a check of its own.
        const int32_t wanted = choices_[nextChoice_++];
        const char* why = wanted < 1 || static_cast<size_t>(wanted) > shown.size() ? "there is no such item"
                          : !choosable(static_cast<size_t>(wanted) - 1)            ? "the item is disabled"
                                                                                   : nullptr;
        if (why) {
            std::fprintf(err_, "brovel-story: --choose: item %d of menu %d cannot be taken: %s\n", wanted, menusShown_,
                         why);
            choiceRefused_ = true;
            return GLIB_SC_SEQ_EXIT;
        }
        pick = static_cast<size_t>(wanted - 1);
    }
    while (pick < shown.size() && !choosable(pick)) ++pick;
    // Nothing can be taken. The run ends without a flag, so Play treats it as an ordinary end and
    // prints the exit code.
    if (pick >= shown.size()) return GLIB_SC_SEQ_EXIT;
    (void)menu->GetLongData("result/id")->SetValue(shown[pick]);  // infallible
    // Prints the position in the shown list, counted as SetChoices counts it, while result/id
    // receives the item's own id.
    std::fprintf(out_, "choose %zu\n", pick + 1);
    return GLIB_SC_SEQ_CONTINUE;
}

GLIB_SC_SEQ_RESULT StoryRunner::RunGameCommand(IGCDBNode* page) {
    const std::string command = FindCDBString(page, "sequence/command");
    // A known command is just printed and the story goes on. An unknown one goes to the script
    // error log, which Play flushes after the run.
    if (!IsAvgGameCommand(command)) {
        player_->LogScriptError(kMsgUnknownCommand, command.c_str());
        return GLIB_SC_SEQ_ERROR;
    }
    std::fprintf(out_, "command %s\n", PrintableText(command).c_str());
    return GLIB_SC_SEQ_CONTINUE;
}

void StoryRunner::FlushScriptErrors() {
    if (errorLog_->GetSize() == 0) return;
    std::string text(errorLog_->GetSize(), '\0');
    // Reading has to start at the front, as writing leaves the position behind the last message.
    // The log is cleared afterwards so that no message is printed twice.
    errorLog_->Seek(0);
    errorLog_->Read(text.data(), static_cast<uint32_t>(text.size()));
    errorLog_->Clear();
    std::string plain;
    for (char c : PrintableText(text))
        if (c != '\r') plain += c;
    std::fputs(plain.c_str(), err_);
    std::fflush(err_);
}
