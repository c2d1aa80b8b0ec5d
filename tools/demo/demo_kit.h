#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "tools/demo/canvas.h"
#include "tools/demo/game_content.h"
#include "tools/demo/picture_file.h"
#include "tools/demo/text_painter.h"

// The archives of the demo game folder, as "config.cfg" names them.
inline constexpr char kPicArchive[] = "pic.g2";
inline constexpr char kVoiceArchive[] = "voice.g2";
inline constexpr char kMusicArchive[] = "music.g2";
inline constexpr char kSeArchive[] = "se.g2";
// The additional archives, mounted in this order; each lends its pictures to the "pic"
// folder through its "alias" entry.
inline constexpr char kSecondArchive[] = "arc2.g2";
inline constexpr char kThirdArchive[] = "arc3.g2";

// What the parts of the demo builder share: the content being gathered and the text
// painter. Failures to encode are programming errors of the builder and are collected.
class DemoKit {
public:
    explicit DemoKit(GameContent& content) : content_(content) {}

    GameContent& Content() { return content_; }
    TextPainter& Text() { return text_; }

    // A picture under "pic/" (in the picture archive, or in the archive given), in the
    // format its extension names.
    void Picture(const std::string& path, const Canvas& canvas, const PictureInfo* info = nullptr,
                 const std::string& archive = kPicArchive);
    void Picture(const std::string& path, const Canvas& canvas, const PictureInfo& info,
                 const std::string& archive = kPicArchive) {
        Picture(path, canvas, &info, archive);
    }
    void Fail(const std::string& what) { failures_.push_back(what); }
    const std::vector<std::string>& Failures() const { return failures_; }

private:
    GameContent& content_;
    TextPainter text_;
    std::vector<std::string> failures_;
};
