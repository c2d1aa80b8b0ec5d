#pragma once

// The director's texts to scenario authors, in Shift-JIS. Formats take the values named
// beside them.

extern const char kMsgParamMissing[];  // パラメータ%sが指定されていません (parameter name)
extern const char kMsgParamNotNumeric[];  // パラメータは、数値である必要があります(%s=%s) (command word, value)
extern const char kMsgParamBadFormat[];  // パラメータの書式が異常です(%s=%s) (command word, value)
extern const char kMsgParamTooMany[];  // パラメータの書式が異常です。要素が多すぎます(%s=%s) (command word, value)
extern const char kMsgParamParse[];  // パラメータ解析エラー (a pair without '=')
extern const char kMsgParamParseBox[];  // パラメータ解析エラー(%s :%s) (the line's name, the parameter text)
extern const char kMsgListFormat[];  // 書式エラー (a quote not closed)
extern const char kMsgNameOverflow[];  // 名前がはみ出している:%s (name)
extern const char kMsgTextOverflow[];  // テキストがはみ出している:%s (text)
extern const char kMsgUndefinedBg[];  // 未定義のＢＧが使用されている:%d (number)
extern const char kMsgUndefinedCg[];  // 未定義のＣＧが使用されている:%d (number)
extern const char kMsgUndefinedCharacter[];  // 未定義のキャラＩＤが使用されている:%s (character)
extern const char kMsgBadTableData[];  // テーブルデータが異常:%s (character)
extern const char kMsgUndefinedFace[];  // 未定義の表情番号が使用されている:%d (face number)
extern const char kMsgUndefinedCloth[];  // 未定義の服装ＩＤが使用されている:%s (character)
extern const char kMsgMissingVoice[];  // ボイスファイルが存在しない:%s (voice file)
