#pragma once

// The memory and streamed sounds' diagnostic lines for the debug channel, in Shift-JIS. Formats take
// the values named beside them.
inline constexpr char kMsgPcmOpenFailed[] = "PCM \203t\203@\203C\203\213\202\252\203I\201[\203v\203\223\202\305\202\253\202\310\202\242  %08x";  // PCM ファイルがオープンできない  %08x (the decoder's result)
inline constexpr char kMsgMemBufferFailed[] = "PcmMem::CreateSoundBuffer()\202\305\216\270\224s\201I:%x  buffer size: %d ";  // PcmMem::CreateSoundBuffer()で失敗！:%x  buffer size: %d  (result, bytes)
inline constexpr char kMsgCopyBufferFailed[] = "PcmStream::CreateSoundBuffer()\202\305\216\270\224s\201I:%x";  // PcmStream::CreateSoundBuffer()で失敗！:%x (result of a copy's buffer)
inline constexpr char kMsgBufferMade[] = "\203T\203E\203\223\203h\203o\203b\203t\203@\212m\225\333 %d byte";  // サウンドバッファ確保 %d byte (bytes)
inline constexpr char kMsgStreamBufferFailed[] = "GLibPcmStream::CreateSoundBuffer()\202\305\216\270\224s\201I:%x";  // GLibPcmStream::CreateSoundBuffer()で失敗！:%x (result)
inline constexpr char kMsgStreamBegin[] = ">Begin PcmStream %08x";  // (the stream)
inline constexpr char kMsgStreamEnd[] = "End PcmStream %08x";  // (the stream)
