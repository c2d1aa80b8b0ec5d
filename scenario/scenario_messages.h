#pragma once

// The scenario player's own texts, in Shift-JIS: messages to scenario authors, the state
// dump's headings and the marks that sheets use. Formats take the values named beside them.

extern const char kMsgAppendFileBadStream[];  // GLibScenario::AppendFile　ストリームが異常です (the sheet's stream cannot be read as a table)
extern const char kMsgSeqRequired[];  // seqは必須です (the sheet has no "%seq%" column)
extern const char kMsgLineRequired[];  // lineは必須です (the sheet has no "%line%" column either)
extern const char kMsgLabelOffLine[];  // 行番号行以外でのラベルは不正です [%d] (row)
extern const char kMsgBadSmallLabel[];  // 不正な小ラベルです [%s] (sequence cell)
extern const char kMsgDuplicateLabel[];  // 同名のラベルが存在します[%s] (sequence cell)
extern const char kMsgBadSequenceCell[];  // シーケンス行に不正な文字列があります。[%s] (sequence cell)
extern const char kMsgMissingLineNumber[];  // 行番号が指定されていません At #%d (%d) (sheet number, row)
extern const char kMsgCgTableColumns[];  // 列定義が異常です（cg table)
extern const char kMsgBgTableColumns[];  // 列定義が異常です（bg table)
extern const char kMsgMusicTableColumns[];  // 列定義が異常です（mu table)
extern const char kMsgEventTableColumns[];  // 列定義が異常です（event table)
extern const char kMsgVariableTableColumns[];  // 列定義が異常です（va table)
extern const char kMsgDefineTableColumns[];  // 列定義が異常です（def table)
extern const char kMsgProjectTableColumns[];  // 列定義が異常です（pj table)
extern const char kMsgChapterTableColumns[];  // 列定義が異常です (cp table)
extern const char kMsgTableUnreadable[];  // テーブルを読み込めません(%s) (table name)
extern const char kMsgStandWithoutStx[];  // stx:キャラクター定義にファイル名がありません(%s) (character id)
extern const char kMsgGoNotFound[];  // go:指定ラベルが見つからない:(%s); (label)
extern const char kMsgGoOtherBlock[];  // go:飛び先が、他の大ラベルまたはサブラベルに属している(%s) (label)
extern const char kMsgGoFromSubLabel[];  // go:サブラベル内から、大ラベルへのgoはできません(%s) (label)
extern const char kMsgGoToSubLabel[];  // go:飛び先が、サブラベルです(%s) (label)
extern const char kMsgGosubReturnFailed[];  // gosub:戻り先ラベル設定失敗(%s) (return label)
extern const char kMsgGosubNotFound[];  // gosub:飛び先ラベルが見つからない(%s) (target)
extern const char kMsgGosubNotSubLabel[];  // gosub:飛び先ラベルがサブラベルではありません(%s) (target)
extern const char kMsgCallTooDeep[];  // gosub:呼び出しが深すぎます。%d段を超えました(%s) (limit, target)
extern const char kMsgGosubCallsItself[];  // gosub:条件なしで自分自身を呼び出しています(%s) (target)
extern const char kMsgMacroTooDeep[];  // macro:マクロの入れ子が深すぎます。%d段を超えました(%s) (limit, label)
extern const char kMsgNoPageTooLong[];  // ページを表示しないまま%d行を実行しました。ループを止めます (rows run)
extern const char kMsgCommandFormat[];  // 書式エラー [%s] (whole command cell)
extern const char kMsgTagFormat[];  // コマンド書式エラー(%d) (error number)
extern const char kMsgUndefinedFlag[];  // 定義されていない変数が参照されました(%s) (flag name)
extern const char kMsgDefineMissing[];  // [置き換えエラー] (written in place of a define that does not exist)
extern const char kMsgUndefinedRequest[];  // 未定義のリクエストがコールされました（%s :%s） (name, parameter)
extern const char kMsgTooManyParams[];  // %s:パラメータの数が多すぎます(%d/%d) (command, count, maximum)
extern const char kMsgTooFewParams[];  // %s:パラメータの数が不足しています (command)
extern const char kMsgUnknownCommand[];  // 未定義のシーケンスコマンドかも知れません:%s (command as written)
extern const char kMsgFlagDivideByZero[];  // %s:0で割ることはできません(%s) (command, flag)
extern const char kMsgFlagOverflow[];  // %s:計算結果が範囲を超えています(%s) (command, flag)
extern const char kMsgCmpParams[];  // $cmp:パラメータが異常です (for all three comparison names)
extern const char kMsgCmpOperator[];  // $cmp:演算子が異常です 
extern const char kMsgScopeMismatch[];  // %s:スコープ対応が異常です (command)
extern const char kMsgLineTopRequired[];  // %s:このコマンドはライントップである必要があります (command)
extern const char kMsgSameLineRequired[];  // %s:同一の行番号である必要があります (opening command)
extern const char kMsgBadItemParams[];  // %s:パラメータが異常です (item command)
extern const char kMsgItemLabelProblem[];  // %s:飛び先ラベルに問題あり (item command)
extern const char kMsgMenuResult[];  // $menu_end:メニューからの戻り値が異常です(%d) (0 no jump label, 1 no result id)
extern const char kMsgMemNoLabel[];  // $menu_end(MEM_NO):選択IDに対応するラベルが異常です(ID=%d) (remembered id)
extern const char kMsgBlockCommand[];  // %s...%s 使用できないコマンドが存在します(%s) (opening command, closing command, command)
extern const char kMsgJumpFollowFlag[];  // フラグの状態に従う(%d) (value of %jump%)
extern const char kMsgMenuNoChoice[];  // %s:選択できる項目がありません (command)
extern const char kMsgMenuNoWindow[];  // %s:メニューを表示するディレクターがありません (command)
extern const char kMsgDumpSequence[];  // \n[シーケンス情報]\n
extern const char kMsgDumpCurrentFrame[];  // [★%02d] ラベル: (frame number)
extern const char kMsgDumpFrame[];  // [  %02d] ラベル: (frame number)
extern const char kMsgDumpLine[];  //  行番号:%d (line number)
extern const char kMsgDumpChapter[];  //  （章タイトル:"%s"） \n (chapter title)
extern const char kMsgDumpPage[];  // \n[現在のページ情報]\n
extern const char kMsgDumpPrevPage[];  // \n[一つ前のページ情報]\n
extern const char kMsgDumpHistory[];  // \n[ヒストリー要約]\n
extern const char kMsgDumpLocal[];  // \n[ローカルCDB]\n
extern const char kMsgDumpGlobal[];  // \n[グローバルCDB]\n
extern const char kMsgDumpTable[];  // \n[テーブルCDB]\n
extern const char kMsgDumpSystem[];  // \n[システムCDB]\n
extern const char kFullWidthSpace[];  // 　 (between a history entry's name and text)
extern const char kContinuationMark[];  // ↓ (the "%line%" cell of a row that continues the page block above)
extern const char kMsgCheckOpenFailed[];  // debug.txtがオープンできません。開いている場合は閉じてください。\n (shown once while the report cannot be written)
extern const char kMsgCheckScriptTitle[];  // スクリプトエラーチェック
extern const char kMsgCheckScriptHeading[];  // §スクリプトエラーチェック\r\n
extern const char kMsgCheckErrorRow[];  // ■[エラー発生:%8d行目(%s)]\r\n (row index, "%line%" cell)
extern const char kMsgCheckOk[];  // ・・・・OK!
extern const char kMsgCheckErrorCount[];  // ・・・・エラー件数 %d/%d (errors, total)
extern const char kMsgCheckFileHeading[];  // \r\n\r\n§ファイル存在チェック\r\n
extern const char kMsgCheckFileTitle[];  // ファイル存在チェック\n
extern const char kMsgCheckLabelBg[];  // 　　ＢＧ
extern const char kMsgCheckLabelCg[];  // 　　ＣＧ
extern const char kMsgCheckLabelStand[];  // 　　ＳＴ
extern const char kMsgCheckLabelMusic[];  // 　　音楽
extern const char kMsgCheckMissingBg[];  // [ファイルが存在しない]:BG %s:%s:%s\n (entry, file, info)
extern const char kMsgCheckMissingCg[];  // [ファイルが存在しない]:CG %s:%s:%s\n (entry, file, info)
extern const char kMsgCheckMissingThumbnail[];  // [ファイルが存在しない]:Thumbnail %s:%s:%s\n (entry, file, info)
extern const char kMsgCheckMissingStand[];  // [ファイルが存在しない]:STAND %s:%s:%s\n (entry, file, info)
extern const char kMsgCheckMissingMusic[];  // [ファイルが存在しない]:MUSIC %s:%s:%s\n (entry, file, info)
extern const char kMsgCheckUnusedHeading[];  // \r\n\r\n§ファイル未使用チェック\r\n
extern const char kMsgCheckUnusedTitle[];  // ファイル未使用チェック\n
extern const char kMsgCheckUnused[];  // [使用されていない]:%s %s\n (kind, entry)
extern const char kMsgCheckDone[];  // チェックが終わりました。結果はdebug.txtにあります。何かキーを押してください。\n
extern const char kMsgCheckNotWritten[];  // debug.txtに書き込めませんでした。\n
extern const char kMsgLinkWaiting[];  // デバッグデータを待っています（BackSpaceキーか中ボタンで終わります）
extern const char kMsgLinkMalformed[];  // デバッグデータの形式が異常です
extern const char kMsgLinkCommandError[];  // デバッグデータのコマンドエラー(%d) (0 "begin" missing, 1 the text ends before "end")
extern const char kMsgLinkInvalidCommand[];  // デバッグデータのコマンドが不正です
extern const char kMsgLinkUnavailable[];  // デバッグリンクを開けません(%s) (why)
