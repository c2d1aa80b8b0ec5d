/*
 * Gives the requests' yes/no questions one shared key and one initial focus.
 */
#include "game/requests/request_question.h"

#include "ui/dialogs/ask_yes_no.h"

namespace {

constexpr int32_t kQuestionKey = 100000;
constexpr int32_t kFocusNo = 0;

}  // namespace

bool AskRequestQuestion(const char* question) { return AskYesNo(question, kFocusNo, kQuestionKey, nullptr); }
