#!/usr/bin/env bash
# Checks a built program file the way a player's Windows sees it: the expected PE format, a GUI program
# (no console), icon group 1 and a version resource, no manifest, and imports of system DLLs only.
# Usage: check_program_file.sh OBJDUMP PROGRAM.exe EXPECTED_FORMAT (pei-i386 or pei-x86-64)
set -u
export LC_ALL=C  # objdump translates its headings
objdump=$1 program=$2 format=$3
dump=$("$objdump" -p "$program") || { echo "cannot read $program"; exit 1; }
failed=0
fail() { echo "$program: $1"; failed=1; }

grep -q "file format $format\$" <<<"$dump" || fail "not $format"
grep -qE '^Subsystem[[:space:]]+00000002' <<<"$dump" || fail "not a Windows GUI program"

allowed='^(kernel32|user32|gdi32|shell32|comctl32|ole32|msvcrt)\.dll$'
while read -r dll; do
  [[ ${dll,,} =~ $allowed ]] || fail "imports $dll, which players may not have"
done < <(sed -n 's/^[[:space:]]*DLL Name: //p' <<<"$dump")

# Resource directory: type entries are indented three blanks, name entries five.
resources=$(sed -n '/The .rsrc Resource Directory section/,/^$/p' <<<"$dump" | awk '
  /^[0-9a-f]+   Entry: ID:/   { type = $4; sub(",", "", type) }
  /^[0-9a-f]+     Entry: ID:/ { name = $4; sub(",", "", name); print type, name }')
grep -qx '0x00000e 0x000001' <<<"$resources" || fail "no icon group resource 1"
grep -q '^0x000010 ' <<<"$resources" || fail "no version resource"
grep -q '^0x000018 ' <<<"$resources" && fail "carries a manifest"

size=$(stat -c %s "$program")
[ "$failed" = 0 ] && echo "$program: $format, GUI, icon group 1, version, no manifest, $size bytes, imports:" \
  $(sed -n 's/^[[:space:]]*DLL Name: //p' <<<"$dump")
exit $failed
