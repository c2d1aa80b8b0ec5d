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
