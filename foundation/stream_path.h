#pragma once
#include <string>
#include <string_view>

// The stream manager's path forms. Paths are Shift-JIS: a double-byte character always
// travels whole, so a trail byte equal to '\' or '|' never acts as one.

// Only the text after the last single-byte "|" counts.
std::string_view AfterLastBar(std::string_view path);

// Every run of separators ('/' or '\') becomes one "/", except that a path beginning with
// two separators keeps "//" at its front.
std::string NormalisePath(std::string_view path);

// Takes the first component off rest into component: the bytes up to the next separator,
// which is written as "/" (so a component followed by more path ends in "/"); a leading
// "//" stays part of the first component. False when rest is empty.
bool SplitFirstComponent(std::string& rest, std::string& component);

// True when the path ends in the first byte of a double-byte character.
bool EndsInLeadByte(std::string_view path);
