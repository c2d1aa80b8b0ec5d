#pragma once
#include <string>

// Makes the demo game folder from the demo sources: the story's sheets and tables, every
// picture, sound and music the screens and the story read, the archives that hold them,
// a pre-rendered font file and "config.cfg". The same sources give the same bytes.
class DemoBuilder {
public:
    // False with the reason; a folder left half-written is written over by the next build.
    bool Build(const std::string& sourceFolder, const std::string& gameFolder, std::string& error);
};
