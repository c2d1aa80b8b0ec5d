# Turns one sheet or table authored in UTF-8 into what the player reads: CP932 with CRLF.
#   cmake -DIN=source.csv -DOUT=game/scenario/source.csv -P encode_sheet.cmake
file(READ "${IN}" text)
string(REPLACE "\r\n" "\n" text "${text}")
string(REPLACE "\n" "\r\n" text "${text}")
file(WRITE "${OUT}.utf8" "${text}")
execute_process(COMMAND iconv -f UTF-8 -t CP932 "${OUT}.utf8" OUTPUT_FILE "${OUT}.tmp" RESULT_VARIABLE failed)
file(REMOVE "${OUT}.utf8")
if(failed)
    file(REMOVE "${OUT}.tmp")
    message(FATAL_ERROR "${IN}: not representable in CP932")
endif()
file(RENAME "${OUT}.tmp" "${OUT}")
