#pragma once
#include <string>

// The two parts of the hero's name last entered in the name dialog; empty when the
// process starts. The error sink and the two logs are reached through error_report.h.
std::string& GetRememberedHeroGivenName();
std::string& GetRememberedHeroFamilyName();
