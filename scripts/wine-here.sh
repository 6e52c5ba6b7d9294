# Sourced by every script that runs the Windows programs: which Wine runs here, and so which build.
#   VH_WINE_ARCH  win32: the shipped 32-bit build, under 32-bit Wine; win64: the same sources as 64-bit
#                 programs, under 64-bit Wine; wow64: 64-bit Wine whose prefix also runs 32-bit programs,
#                 the shipped ones beside the 64-bit build's test programs (scripts/test-shipped). Kept
#                 when the caller sets it.
#   WINE          the Wine loader of that architecture
#   preset        the CMake preset of that build; its folder is build/$preset
# Some kernels run no 32-bit code (IA32 emulation off), and 32-bit Wine cannot start there: the 64-bit
# build of the same sources then runs the Windows-side tests, and the shipped programs are still built.
# 32-bit programs that run only through an emulator (qemu-i386, registered in binfmt_misc for them) count
# as not running: only scripts/test-shipped starts them there.
#
# A build folder knows its own architecture: CMake writes it into BUILD_DIR/wine-arch (a session folder
# of scripts/test-shipped has one of its own). wine_for_build BUILD_DIR sets VH_WINE_ARCH and WINE from
# it, whatever this machine would choose: the scripts that open a build's Wine (tests/windows/wine-prefix
# and wine-desktops) take it from there, so a 64-bit build runs under 64-bit Wine on any kernel.

# The Wine loaders, the one place they are named. The 32-bit one is also the one 64-bit Wine starts for a
# 32-bit program; the 64-bit one is named by its path, as /usr/bin/wine prefers the 32-bit loader.
wine32_loader=/usr/lib/wine/wine
wine64_loader=/usr/lib/wine/wine64

i386_emulated() {
  local entry
  for entry in /proc/sys/fs/binfmt_misc/*; do
    [ "$(head -1 "$entry" 2>/dev/null)" = enabled ] && grep -q '^interpreter .*qemu-i386' "$entry" && return 0
  done
  return 1
}

# wine_for ARCH: sets and exports VH_WINE_ARCH, and WINE, the loader of that architecture; and preset,
# the build it runs.
wine_for() {
  case $1 in
    win32) WINE=$wine32_loader preset=windows ;;
    win64 | wow64) WINE=$wine64_loader preset=windows64 ;;
    *) echo "wine-here: the Wine architecture is win32, win64 or wow64, not '$1'" >&2; return 2 ;;
  esac
  VH_WINE_ARCH=$1
  export VH_WINE_ARCH WINE
}

# wine_for_build BUILD_DIR: the Wine of the build in BUILD_DIR, as its wine-arch file says. A 64-bit
# build stays in a wow64 session when the caller asked for one.
wine_for_build() {
  local arch
  arch=$(cat "$1/wine-arch" 2>/dev/null) ||
    { echo "wine-here: $1 is not a configured Windows build (no $1/wine-arch): run cmake --preset first" >&2; return 2; }
  if [ "$arch" = win64 ] && [ "${VH_WINE_ARCH:-}" = wow64 ]; then arch=wow64; fi
  wine_for "$arch"
}

if [ -z "${VH_WINE_ARCH:-}" ]; then
  if ! i386_emulated && timeout 60 $wine32_loader --version >/dev/null 2>&1; then VH_WINE_ARCH=win32; else VH_WINE_ARCH=win64; fi
fi
wine_for "$VH_WINE_ARCH" || return 2

# wine_environment PREFIX: exports what every Wine program of a session runs with: the prefix PREFIX, no
# .NET or HTML engine to install, no menu entries or file associations for the programs run, no debugger
# for a program that crashes (it ends, and the test sees it end; a debugger waiting for nobody would keep
# the session's wineserver alive), no debug output unless the caller asks for it (a WINEDEBUG of the
# caller's reaches Wine: WINEDEBUG=+seh scripts/run-test ...), and code page 932 (Wine takes its code page
# from LC_ALL).
#
# Under qemu-i386, a 32-bit program is given an address space of 2 GB and 32 MB: Windows' 2 GB and a
# little above it, which Wine and qemu need (with 2 GB alone, 32-bit Wine does not start). 32-bit Wine
# reserves all of the space above its 2 GB for itself, in pieces down to 64 KB where a larger one does not
# fit, and qemu 7.2 answers each piece by searching the space page by page: in a space of nearly 4 GB, each
# start of a 32-bit program spent 90 s on that alone. Here a start takes 3 s.
wine_environment() {
  export WINEPREFIX=$(realpath -m "$1") WINEARCH=${VH_WINE_ARCH/wow64/win64} WINEDEBUG=${WINEDEBUG:--all} LC_ALL=ja_JP.UTF-8
  export WINEDLLOVERRIDES="mscoree,mshtml,winemenubuilder.exe,winedbg.exe="
  if i386_emulated; then export QEMU_RESERVED_VA=0x82000000; fi
}

# Every wait on a Wine program or on the Wine server has an end: bounded runs a command for a time at most,
# and attempts runs it again from a clean state when that time runs out.

# wine_processes PREFIX: the ids of the processes running in the Wine prefix PREFIX, its server and the
# desktops' displays among them: every process whose environment names it.
wine_processes() {
  grep -lzxF -- "WINEPREFIX=$1" /proc/[0-9]*/environ 2>/dev/null | cut -d/ -f3 || true
}

# end_session SESSION: ends every process of the session SESSION and of the Wine prefix WINEPREFIX names,
# by the processes' ids, and lists them first on standard output.
end_session() {
  local ids
  ids=$({ pgrep -s "$1" || true; if [ -n "${WINEPREFIX:-}" ]; then wine_processes "$WINEPREFIX"; fi; } | sort -un)
  if [ -n "$ids" ]; then
    ps -o pid=,etime=,stat=,args= -p "${ids//$'\n'/,}" | cut -c1-200 || true
    kill -KILL $ids 2>/dev/null || true
  fi
}

# bounded SECONDS COMMAND...: runs COMMAND (a program or script, in a session of its own) for SECONDS at
# most; its status, or 124 when its time ran out. Then what still ran of it, every process of its session
# and of the prefix WINEPREFIX names, is listed on standard error and ended. Interrupted meanwhile (INT or
# TERM, which it takes over while it waits), it ends them too, and the script with status 130.
bounded() {
  local limit=$1 command timer ended="" status=0
  shift
  setsid "$@" &
  command=$!
  sleep "$limit" &
  timer=$!
  trap "kill $timer 2>/dev/null; end_session $command >/dev/null; exit 130" INT TERM
  wait -n -p ended "$command" "$timer" || status=$?
  trap - INT TERM
  if [ "$ended" = "$command" ]; then
    kill "$timer" 2>/dev/null || true
    wait "$timer" 2>/dev/null || true
    return $status
  fi
  echo "bounded: $(basename "$1") ran out of its $limit s; still running then, ended now:" >&2
  end_session "$command" >&2
  wait "$command" 2>/dev/null || true
  return 124
}

# attempts NAME SECONDS CLEAN COMMAND...: runs COMMAND bounded to SECONDS, after the command CLEAN (a
# string, evaluated) has made a clean state for it; when its time runs out, once more from a clean state,
# and then a last time. Each attempt made again is said, and counted as a line of the file VH_RETRY_LOG
# names, when it is set. VH_WINE_DEADLINE, when set, is the time (in seconds since 1970) by which every
# attempt must have ended: each one's bound is cut to it, and none starts after it. The last status; when
# that is 124, attempts_why says why.
attempts() {
  local name=$1 limit=$2 clean=$3 attempt status left line
  shift 3
  for attempt in 1 2 3; do
    left=$limit
    if [ -n "${VH_WINE_DEADLINE:-}" ]; then
      left=$((VH_WINE_DEADLINE - $(date +%s)))
      if [ $left -le 0 ]; then
        attempts_why="the run's time was up before attempt $attempt of 3"
        echo "attempts: $name: $attempts_why" >&2
        return 124
      fi
      if [ $left -gt $limit ]; then left=$limit; fi
    fi
    eval "$clean"
    status=0
    bounded $left "$@" || status=$?
    attempts_why="attempt $attempt of 3 ran out of its $left s"
    if [ $status != 124 ] || [ $attempt = 3 ]; then return $status; fi
    line="$name: ran out of its $left s; tried again from a clean state (attempt $((attempt + 1)) of 3)"
    echo "attempts: $line" >&2
    if [ -n "${VH_RETRY_LOG:-}" ]; then echo "$line" >>"$VH_RETRY_LOG"; fi
  done
}
