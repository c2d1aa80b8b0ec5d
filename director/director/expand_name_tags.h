#pragma once
#include <functional>
#include <string>

#include "foundation/cdb_node.h"
#include "foundation/status.h"

class GLibTextSprite;
class IGScPlayer;

// The hero's names as the scenario writes them and as the player entered them, from the
// local tree's "namemod" items; substitution is on when it is enabled and a name differs.
struct NameSubstitution {
    bool on = false;
    std::string defaultFirst;
    std::string defaultLast;
    std::string currentFirst;
    std::string currentLast;
};
// Off for a null tree; reads create nothing.
NameSubstitution ReadNameSubstitution(IGCDBNode* local);

// Turns the emotion marks ("（驚）" ...) and the long dash "――" into their private
// characters, in place.
void ReplaceFaceMarks(std::string& text);

// Receives the resolved text piece by piece: characters and the ruby over them (null: none).
using PlainTextSink = std::function<void(const std::string& text, const char* ruby)>;

// Resolves the scenario markup of a message text or speaker name: emotion marks, the
// backslash escape ("\n" a line break), readings "＜reading＞" over the preceding kanji run
// or character, explicit "＜base＝reading＞", hero-name spans "＜default＠pattern＞" (in the
// pattern 姓 is the family name, 名 the given name), emphasis "≪text≫", and the hero's
// default names in running text. Names are replaced once per finished unit of text, so a
// name that contains the default one never compounds, and an empty default name is never
// looked for. kGFail for a trailing backslash or an unclosed span; what was resolved
// before it has been given.
[[nodiscard]] GResult ExpandNameTags(const PlainTextSink& sink, const char* text, const NameSubstitution& names);
// The same into a text sprite, with the names from the player's local tree (none without
// a player); the sprite's own tags are never interpreted.
[[nodiscard]] GResult ExpandNameTags(GLibTextSprite* sprite, const char* text, IGScPlayer* player);
