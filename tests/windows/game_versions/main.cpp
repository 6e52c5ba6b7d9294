// A program that does nothing, built with the version resource of a Game.exe of the game's (1.13c's or
// 1.14d's), which the tests make into the game folder's Game.exe.
#include <windows.h>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) { return 0; }
