#pragma once
#include <cstdint>
#include <string>

#include "foundation/cdb_node.h"
#include "foundation/glib_guid.h"
#include "foundation/ref_ptr.h"
#include "scene/sprites/glib_sprite.h"
#include "scene/sprites/glib_sprite_bg.h"

// One part of a configuration row. A plain part is the row's caption; sliders and lists
// derive from it, bind themselves to one key of the configuration and tell their page
// whether their drop-down is open and, in the frame they were changed, their change name.
class AvgCfgParts : public GLibSprite {
public:
    explicit AvgCfgParts(const char* changeName = nullptr) : changeName_(changeName ? changeName : "") {}

    // The text, rendered with the two styles, right-aligned and vertically centred in the
    // part; it replaces the caption shown before.
    virtual void SetCaption(const char* text, const GLibGUID& body, const GLibGUID& ruby);
    // The change name in a frame in which the part was changed; empty otherwise.
    virtual std::string GetChangedName() { return {}; }
    virtual bool IsOpen() { return false; }
    // Writes the part's default into its key.
    virtual void SetDefault() {}
    // Writes back what the key held when the part was bound. The screen itself restores
    // the settings through the player's kept copy.
    virtual void Revert() {}

    // A slider's default value or a list's default choice.
    void SetDefaultValue(int32_t value) { default_ = value; }
    int32_t GetDefaultValue() const { return default_; }

protected:
    // Keeps the configuration root and the key the part is bound to.
    void Bind(IGCDBNode* root, const char* key) {
        root_ = ref_ptr<IGCDBNode>(root);
        key_ = key ? key : "";
    }
    // The bound root, or null when the part is bound to nothing.
    IGCDBNode* BoundRoot() const { return key_.empty() ? nullptr : root_.Get(); }
    const std::string& BoundKey() const { return key_; }

    std::string changeName_;
    int32_t default_ = 0;

private:
    ref_ptr<GLibSpriteBg> caption_;
    ref_ptr<IGCDBNode> root_;
    std::string key_;
};
