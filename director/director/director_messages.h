#pragma once

// The director's own texts, in Shift-JIS: messages to scenario authors and its debug trace.
// Formats take the values named beside them.
inline constexpr char kMsgStxOpenFailed[] = "STX\203t\203@\203C\203\213\202\252\203I\201[\203v\203\223\202\305\202\253\202\334\202\271\202\361(%s)";  // STXファイルがオープンできません(%s) (the stand file (path))
inline constexpr char kMsgBgPictureMissing[] = "\224w\214i\211\346\221\234\202\252\223\307\202\335\215\236\202\337\202\334\202\271\202\361(%d)";  // 背景画像が読み込めません(%d) (background number)
inline constexpr char kMsgCgPictureMissing[] = "\203C\203x\203\223\203g\211\346\221\234\202\252\223\307\202\335\215\236\202\337\202\334\202\271\202\361(%d)";  // イベント画像が読み込めません(%d) (event picture number)
inline constexpr char kMsgRaiseTextWindow[] = "\203E\203C\203\223\203h\203E\202\314\203I\201[\203_\201[\202\360\210\352\216\236\223I\202\311\210\370\202\253\217\343\202\260\202\351";  // ウインドウのオーダーを一時的に引き上げる (debug trace of a page whose transition runs while it waits)
inline constexpr char kMsgParamMissing[] = "\203p\203\211\203\201\201[\203^%s\202\252\216w\222\350\202\263\202\352\202\304\202\242\202\334\202\271\202\361";  // パラメータ%sが指定されていません (parameter name)
inline constexpr char kMsgParamNotNumeric[] = "\203p\203\211\203\201\201[\203^\202\315\201A\220\224\222l\202\305\202\240\202\351\225K\227v\202\252\202\240\202\350\202\334\202\267(%s=%s)";  // パラメータは、数値である必要があります(%s=%s) (command word, value)
inline constexpr char kMsgParamBadFormat[] = "\203p\203\211\203\201\201[\203^\202\314\217\221\216\256\202\252\210\331\217\355\202\305\202\267(%s=%s)";  // パラメータの書式が異常です(%s=%s) (command word, value)
inline constexpr char kMsgParamTooMany[] = "\203p\203\211\203\201\201[\203^\202\314\217\221\216\256\202\252\210\331\217\355\202\305\202\267\201B\227v\221f\202\252\221\275\202\267\202\254\202\334\202\267(%s=%s)";  // パラメータの書式が異常です。要素が多すぎます(%s=%s) (command word, value)
inline constexpr char kMsgParamParse[] = "\203p\203\211\203\201\201[\203^\211\360\220\315\203G\203\211\201[";  // パラメータ解析エラー (a pair without '=')
inline constexpr char kMsgParamParseBox[] = "\203p\203\211\203\201\201[\203^\211\360\220\315\203G\203\211\201[(%s :%s)";  // パラメータ解析エラー(%s :%s) (the line's name, the parameter text)
inline constexpr char kMsgListFormat[] = "\217\221\216\256\203G\203\211\201[";  // 書式エラー (a quote not closed)
inline constexpr char kMsgNameOverflow[] = "\226\274\221O\202\252\202\315\202\335\217o\202\265\202\304\202\242\202\351:%s";  // 名前がはみ出している:%s (name)
inline constexpr char kMsgTextOverflow[] = "\203e\203L\203X\203g\202\252\202\315\202\335\217o\202\265\202\304\202\242\202\351:%s";  // テキストがはみ出している:%s (text)
inline constexpr char kMsgUndefinedBg[] = "\226\242\222\350\213`\202\314\202a\202f\202\252\216g\227p\202\263\202\352\202\304\202\242\202\351:%d";  // 未定義のＢＧが使用されている:%d (number)
inline constexpr char kMsgUndefinedCg[] = "\226\242\222\350\213`\202\314\202b\202f\202\252\216g\227p\202\263\202\352\202\304\202\242\202\351:%d";  // 未定義のＣＧが使用されている:%d (number)
inline constexpr char kMsgUndefinedCharacter[] = "\226\242\222\350\213`\202\314\203L\203\203\203\211\202h\202c\202\252\216g\227p\202\263\202\352\202\304\202\242\202\351:%s";  // 未定義のキャラＩＤが使用されている:%s (character)
inline constexpr char kMsgBadTableData[] = "\203e\201[\203u\203\213\203f\201[\203^\202\252\210\331\217\355:%s";  // テーブルデータが異常:%s (character)
inline constexpr char kMsgUndefinedFace[] = "\226\242\222\350\213`\202\314\225\134\217\356\224\324\215\206\202\252\216g\227p\202\263\202\352\202\304\202\242\202\351:%d";  // 未定義の表情番号が使用されている:%d (face number)
inline constexpr char kMsgUndefinedCloth[] = "\226\242\222\350\213`\202\314\225\236\221\225\202h\202c\202\252\216g\227p\202\263\202\352\202\304\202\242\202\351:%s";  // 未定義の服装ＩＤが使用されている:%s (character)
inline constexpr char kMsgMissingVoice[] = "\203{\203C\203X\203t\203@\203C\203\213\202\252\221\266\215\335\202\265\202\310\202\242:%s";  // ボイスファイルが存在しない:%s (voice file)
