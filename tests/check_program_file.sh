#!/usr/bin/env bash
# Checks a built program file the way a player's Windows sees it: the expected PE format, a GUI program
# (no console), icon group 1 and a version resource, no manifest, and imports of system DLLs only.
# A shipped 32-bit program (pei-i386) must also load on Windows XP SP3 and stay small: its header names
# Windows XP (5.01) as subsystem and OS version, it imports only the functions listed in
# xp_sp3_imports.txt beside this script, and it is at most 64 KiB (the launcher, which also guards the
# player's saves, 72 KiB).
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
shipped=""
if [ "$format" = pei-i386 ]; then
  header() { sed -n "s/^$1[[:space:]]*//p" <<<"$dump"; }
  for field in Subsystem OSystem; do
    version="$(header Major${field}Version).$(header Minor${field}Version)"
    [ "$version" = 5.1 ] || fail "${field/OSystem/OS} version $version in the header, not 5.01 (Windows XP)"
  done
  limit=65536 kib=64
  [ "$(basename "$program")" = launcher.exe ] && limit=73728 kib=72
  [ "$size" -le $limit ] || fail "$size bytes, more than $kib KiB"
  # Imports as "dll function", the DLL name in lower case as the list writes it. Each function's line
  # starts with its address, then a tab (binutils 2.40, Debian 12) or blanks (2.44, Debian 13).
  imports=$(awk '/^\tDLL Name: / { dll = tolower($3); next }
                 dll != "" && /^\t[0-9a-f]+[\t ]/ { print dll, $NF }
                 /^$/ { dll = "" }' <<<"$dump")
  [ -n "$imports" ] || fail "no imported function found"
  list=$(dirname "$0")/xp_sp3_imports.txt
  while read -r import; do
    fail "imports $import, not in $(basename "$list"): list it only once Windows XP SP3 is known to have it"
  done < <(grep -vxF -f <(grep -v '^#' "$list" | grep .) <<<"$imports")
  shipped=" ($((limit - size)) under the $kib KiB limit), Windows XP subsystem 5.01, $(wc -l <<<"$imports") functions from the XP list"
fi

[ "$failed" = 0 ] && echo "$program: $format, GUI, icon group 1, version, no manifest, $size bytes$shipped, imports:" \
  $(sed -n 's/^[[:space:]]*DLL Name: //p' <<<"$dump")
exit $failed
