# Sourced by every script that runs the Windows programs: which Wine runs here, and so which build.
#   VH_WINE_ARCH  win32: the shipped 32-bit build, under 32-bit Wine; win64: the same sources as 64-bit
#                 programs, under 64-bit Wine (kept when the caller sets it)
#   WINE          the Wine loader of that architecture
#   preset        the CMake preset of that build; its folder is build/$preset
# Some kernels run no 32-bit code (IA32 emulation off), and 32-bit Wine cannot start there: the 64-bit
# build of the same sources then runs the Windows-side tests, and the shipped programs are still built.
# 32-bit programs that run only through an emulator (qemu-i386, registered in binfmt_misc for them) count
# as not running: there each start takes minutes, which only scripts/test-shipped spends.
i386_emulated() {
  local entry
  for entry in /proc/sys/fs/binfmt_misc/*; do
    [ "$(head -1 "$entry" 2>/dev/null)" = enabled ] && grep -q '^interpreter .*qemu-i386' "$entry" && return 0
  done
  return 1
}
if [ -z "${VH_WINE_ARCH:-}" ]; then
  if ! i386_emulated && /usr/lib/wine/wine --version >/dev/null 2>&1; then VH_WINE_ARCH=win32; else VH_WINE_ARCH=win64; fi
fi
case $VH_WINE_ARCH in
  win32) WINE=/usr/bin/wine preset=windows ;;
  win64) WINE=/usr/lib/wine/wine64 preset=windows64 ;;  # by its path: /usr/bin/wine prefers the 32-bit loader
  *) echo "wine-here: VH_WINE_ARCH is win32 or win64, not $VH_WINE_ARCH" >&2; return 2 ;;
esac
export VH_WINE_ARCH WINE

# wine_environment PREFIX: exports what every Wine program of a session runs with: the prefix PREFIX, no
# .NET or HTML engine to install, no menu entries or file associations for the programs run, no debugger
# for a program that crashes (it ends, and the test sees it end; a debugger waiting for nobody would keep
# the session's wineserver alive), no debug output, and code page 932 (Wine takes its code page from
# LC_ALL).
wine_environment() {
  export WINEPREFIX=$(realpath -m "$1") WINEARCH=$VH_WINE_ARCH WINEDEBUG=-all LC_ALL=ja_JP.UTF-8
  export WINEDLLOVERRIDES="mscoree,mshtml,winemenubuilder.exe,winedbg.exe="
}
