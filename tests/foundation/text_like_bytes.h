#pragma once
#include <cstdint>
#include <iterator>
#include <random>
#include <string>
#include <vector>

// Scenario-like text for compression tests and benchmarks: short words, Shift-JIS
// characters and line ends, with a stray random byte now and then.
inline std::vector<uint8_t> TextLikeBytes(size_t size, uint32_t seed) {
    static const char* const kWords[] = {"the ",     "page ",  "voice ", "\x82\xa0\x82\xa2", "scene ", "flag ",
                                         "choice ",  "save ",  "music ", "\x8a\xbf\x8e\x9a",  "bg01 ",  "cg_",
                                         "0123456 ", "\r\n",   "name=",  "\x81\x75\x81\x76"};
    std::mt19937 random(seed);
    std::vector<uint8_t> out;
    while (out.size() < size) {
        if (random() % 16 == 0) {
            out.push_back(uint8_t(random()));
            continue;
        }
        const std::string word = kWords[random() % std::size(kWords)];
        out.insert(out.end(), word.begin(), word.end());
    }
    out.resize(size);
    return out;
}
