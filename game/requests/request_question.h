#pragma once

// The requests' yes/no questions: centred over everything, No focused first; true for Yes.
bool AskRequestQuestion(const char* question);
