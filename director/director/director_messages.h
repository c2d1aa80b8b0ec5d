#pragma once

// The director's own texts, in Shift-JIS: messages to scenario authors and its debug trace.
// Formats take the values named beside them.
inline constexpr char kMsgStxOpenFailed[] = "STX\203t\203@\203C\203\213\202\252\203I\201[\203v\203\223\202\305\202\253\202\334\202\271\202\361(%s)";  // STXファイルがオープンできません(%s) (the stand file (path))
inline constexpr char kMsgBgPictureMissing[] = "\224w\214i\211\346\221\234\202\252\223\307\202\335\215\236\202\337\202\334\202\271\202\361(%d)";  // 背景画像が読み込めません(%d) (background number)
inline constexpr char kMsgCgPictureMissing[] = "\203C\203x\203\223\203g\211\346\221\234\202\252\223\307\202\335\215\236\202\337\202\334\202\271\202\361(%d)";  // イベント画像が読み込めません(%d) (event picture number)
inline constexpr char kMsgRaiseTextWindow[] = "\203E\203C\203\223\203h\203E\202\314\203I\201[\203_\201[\202\360\210\352\216\236\223I\202\311\210\370\202\253\217\343\202\260\202\351";  // ウインドウのオーダーを一時的に引き上げる (debug trace of a page whose transition runs while it waits)
