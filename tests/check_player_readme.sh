#!/usr/bin/env bash
# check_player_readme.sh FILE: the player's readme must open in Notepad on any Windows: UTF-8 with a
# byte-order mark, every line ended by CR LF, the last one too.
set -u
file=$1
[ "$(head -c 3 "$file" | od -An -tx1 | tr -d ' ')" = efbbbf ] || { echo "$file: no UTF-8 byte-order mark"; exit 1; }
[ "$(tail -c 2 "$file" | od -An -tx1 | tr -d ' ')" = 0d0a ] || { echo "$file: the last line has no CR LF"; exit 1; }
if LC_ALL=C grep -qv $'\r$' "$file"; then echo "$file: a line ends without CR"; exit 1; fi
iconv -f UTF-8 -t UTF-8 "$file" >/dev/null || { echo "$file: not UTF-8"; exit 1; }
