/*
 * Lets a scenario effect run without a full director and records what it does to its surroundings.
 * The fixture registers the root job and the sound manager as services, gives the host its player
 * and hangs the host's sprite under the root job, so each frame reaches effects placed below that
 * sprite. An effect is bound to the host and asks it for player, layers and skip level, while its
 * sounds go to the registered manager. Tests set the public fields before a frame and read the
 * recorded lists afterwards.
 */
#pragma once
// The director's side of the scenario effects, faked: a player whose page and skip level
// the test sets and which records script errors and macro calls, a sound-effect manager
// that records what it was told, and a host with a root sprite and named layers.
#include <algorithm>
#include <array>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "director/effects/create_sc_effect.h"
#include "director/effects/sc_effect_host.h"
#include "director_fixture.h"
#include "runtime/sound/ig_se_mng.h"
#include "scenario/glib_scenario.h"
#include "scene/sprites/glib_sprite.h"

namespace director_test {

// The pages and their continual effects come from GLibScenario itself; only the data trees, the
// skip state and the outgoing calls are replaced.
class StoryPlayer : public GLibScenario {
public:
    IGCDBNode* GetLocalCDB() override { return local.Get(); }
    IGCDBNode* GetTableCDB() override { return table.Get(); }
    IGCDBNode* GetSystemCDB() override { return system.Get(); }
    int32_t GetSkipLevel() override { return skipLevel; }
    bool IsRequestRunning() override { return requestRunning; }
    // The text arrives in Shift-JIS and is stored as UTF-8, so a test can compare it with its own
    // literals.
    [[nodiscard]] GResult ScriptErrorLog(const char* text) override {
        errors.push_back(Utf8(text));
        return kGOk;
    }
    // Runs no macro but leaves the traces of one: the label, the nine arguments and the page text
    // as the macro would have found it. The arguments become std::string, so none of them may be
    // null.
    [[nodiscard]] GResult RunMacro(IGScDirector*, const char* label, const char* a1, const char* a2, const char* a3,
                     const char* a4, const char* a5, const char* a6, const char* a7, const char* a8,
                     const char* a9) override {
        macroLabel = label;
        macroArgs = {a1, a2, a3, a4, a5, a6, a7, a8, a9};
        // Copied before the next line overwrites it. A test can thus tell the text the caller
        // prepared from the text the macro left behind.
        macroPageText = GetPageNode()->GetStringData("text/text")->GetString();
        EXPECT_EQ(GetPageNode()->GetStringData("text/text")->SetString("macro wrote this"), kGOk);
        return kGOk;
    }

    ref_ptr<IGCDBNode> local{new GLibCDBNode};
    ref_ptr<IGCDBNode> table{new GLibCDBNode};
    ref_ptr<IGCDBNode> system{new GLibCDBNode};
    int32_t skipLevel = 0;
    bool requestRunning = false;
    std::vector<std::string> errors;
    std::string macroLabel;
    std::array<std::string, 9> macroArgs;
    std::string macroPageText;
};

class FakeSeMng : public GLibUnknown<IGSeMng> {
public:
    struct Sound {
        std::string path;
        bool loop = false;
        // A sound never ends by itself: it plays until Stop is called or a test clears the flag.
        bool playing = true;
        std::vector<int32_t> volumes;  // every volume set, in order
    };

    [[nodiscard]] GResult PlayFile(const char* path, uint8_t loop, int32_t* handle) override {
        // A path listed in missing fails like an absent file: the handle becomes -1 and no sound
        // is recorded.
        if (missing.count(path)) {
            if (handle) *handle = -1;
            return kGFail;
        }
        // Handles count up from 1 in the order of playing. Entries are never erased, not even by
        // Stop, so the size of the map always gives an unused number.
        const int32_t made = int32_t(sounds.size()) + 1;
        sounds[made] = Sound{path, loop != 0, true, {}};
        if (handle) *handle = made;
        return kGOk;
    }
    [[nodiscard]] GResult Stop(int32_t handle) override {
        // The check comes first because operator[] would create an entry for an unknown handle.
        // That entry would count as playing and would shift the numbers of later sounds.
        if (sounds.count(handle)) sounds[handle].playing = false;
        return kGOk;
    }
    uint8_t IsPlaying(int32_t handle) override { return sounds.count(handle) && sounds[handle].playing; }
    [[nodiscard]] GResult SetHandleVolume(int32_t handle, int32_t volume) override {
        // Appends instead of replacing, so a test can follow a whole fade and not just its end.
        if (sounds.count(handle)) sounds[handle].volumes.push_back(volume);
        return kGOk;
    }
    int32_t GetHandleVolume(int32_t handle) override { return Volume(handle); }
    // The last volume set on the handle (0 when none was).
    int32_t Volume(int32_t handle) {
        return sounds.count(handle) && !sounds[handle].volumes.empty() ? sounds[handle].volumes.back() : 0;
    }

    // The rest of the interface does nothing. Playing by number fails and leaves the handle
    // unwritten, so only sounds played from a file can be recorded.
    [[nodiscard]] GResult Init(IGPcmDevice*) override { return kGOk; }
    [[nodiscard]] GResult Reset() override { return kGOk; }
    [[nodiscard]] GResult GetPcmDevice(ref_ptr<IGPcmDevice>&) override { return kGFail; }
    [[nodiscard]] GResult RegisterSe(int32_t, const char*, int32_t) override { return kGOk; }
    [[nodiscard]] GResult Update() override { return kGOk; }
    [[nodiscard]] GResult PlayById(int32_t, uint8_t, int32_t*) override { return kGFail; }
    [[nodiscard]] GResult StopById(int32_t) override { return kGOk; }
    uint8_t IsPlayingById(int32_t) override { return 0; }
    [[nodiscard]] GResult StopAll() override { return kGOk; }
    [[nodiscard]] GResult SetEnabled(uint8_t) override { return kGOk; }
    [[nodiscard]] GResult SetVolume(int32_t) override { return kGOk; }
    [[nodiscard]] GResult SetDefaultVolume(int32_t) override { return kGOk; }
    uint8_t IsEnabled() override { return 1; }
    int32_t GetVolume() override { return 0; }
    int32_t GetDefaultVolume() override { return 0; }

    std::map<int32_t, Sound> sounds;
    std::set<std::string> missing;
};

class FakeHost : public ScEffectHost {
public:
    IGScPlayer* GetPlayer() override { return player; }
    GLibSprite* GetSprite() override { return sprite.Get(); }
    // An unknown name gives null; a found layer stays owned by the map.
    GLibSprite* FindLayer(const char* name) override {
        const auto found = layers.find(name);
        return found == layers.end() ? nullptr : found->second.Get();
    }
    GLibStandMng* GetStandMng() override { return stands; }
    // The lower of the cap and the player's level: with a cap of 6 a level of 2 stays 2, with a
    // cap of 0 it becomes 0. Without a player the level counts as 0.
    int32_t GetEffectiveSkipLevel() override { return std::min(skipCap, player ? player->GetSkipLevel() : 0); }
    void ScriptError(const std::string& text) override { errors.push_back(Utf8(text)); }
    // Uses the real factory, so effects started by other effects are real ones too.
    ref_ptr<GLibScEffect> CreateEffect(IGCDBNode* node) override { return CreateScEffect(node); }

    // A layer under the root sprite at that position.
    GLibSprite* AddLayer(const std::string& name, float x, float y) {
        // The layer is held both by the sprite tree and by the map, so the returned pointer needs
        // no reference of its own. Reusing a name redirects FindLayer, but the earlier sprite
        // stays under the root sprite.
        ref_ptr<GLibSprite> layer(new GLibSprite);
        layer->SetPos(x, y);
        EXPECT_EQ(sprite->AddChild(layer.Get(), 0), kGOk);
        layers[name] = layer;
        return layer.Get();
    }

    IGScPlayer* player = nullptr;
    GLibStandMng* stands = nullptr;
    ref_ptr<GLibSprite> sprite{new GLibSprite};
    std::map<std::string, ref_ptr<GLibSprite>> layers;
    int32_t skipCap = 6;
    std::vector<std::string> errors;
};

// An effect node: command, string parameters and the lifetime the player would give it.
inline ref_ptr<IGCDBNode> EffectNode(const std::string& command, const std::map<std::string, std::string>& params,
                                     int32_t lifetime = 0, const char* name = "line") {
    ref_ptr<IGCDBNode> node(new GLibCDBNode(name));
    EXPECT_EQ(node->GetStringData("command")->SetString(command.c_str()), kGOk);
    // Made even when there are no parameters, so the param node is there in every case.
    node->GetOrCreateNode("param");
    for (const auto& [key, value] : params)
        EXPECT_EQ(node->GetStringData(("param/" + key).c_str())->SetString(value.c_str()), kGOk);
    EXPECT_EQ(node->GetLongData("sys/lifetime")->SetValue(lifetime), kGOk);
    return node;
}

class EffectFixture : public DirectorFixture {
protected:
    // The base class has already set up the interface manager and the root job, and the members
    // below exist before this body runs. The frame at the end lets the root job take in the new
    // sprite before a test adds effects.
    EffectFixture() {
        EXPECT_EQ(GetInterfaceMng()->RegisterInstance(kInstanceRootJob, root.Get()), kGOk);
        EXPECT_EQ(GetInterfaceMng()->RegisterInstance(kInstanceSeMng, se.Get()), kGOk);
        host.player = player.Get();
        EXPECT_EQ(root->AddChild(host.sprite.Get(), 0), kGOk);
        Frame();
    }

    // The current page, with a continual effect node as the player keeps it.
    IGCDBNode* Page() { return player->GetPageNode(); }
    // Returns the node looked up in the page, so a test changes and passes on what the player
    // holds. The id is part of the path: "wave" is found at effect/continual/wave.
    IGCDBNode* AddContinual(const std::string& id, const std::string& command,
                            const std::map<std::string, std::string>& params, int32_t lifetime) {
        ref_ptr<IGCDBNode> node = EffectNode(command, params, lifetime);
        EXPECT_EQ(player->AddContinualEffect(id.c_str(), node.Get()), kGOk);
        return Page()->GetNode(("effect/continual/" + id).c_str());
    }

    ref_ptr<StoryPlayer> player{new StoryPlayer};
    ref_ptr<FakeSeMng> se{new FakeSeMng};
    // Held by value, and effects are given its address in Bind, so they must not use it after the
    // fixture is gone.
    FakeHost host;
};

}  // namespace director_test
