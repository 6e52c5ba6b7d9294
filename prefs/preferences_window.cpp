// The layout of the preferences window.
#include "preferences_window.h"

using platform::ControlKind;

// Frames reach x = 400 (20 + 380) and the buttons y = 435 (410 + 25), so the controls fit the 417
// by 448 client area.
const platform::WindowSpec kPreferencesWindow = {"VH 3.00 R オプション設定", 417, 448, 344, 456, true};

// Ids run from 0 and equal the row's index. Each option repeats one block 95 pixels lower (frames
// at y = 15, 110, 205, 300), its radio buttons 20 and 45 below the frame's top.
const platform::ControlSpec kPreferencesControls[14] = {
    {0, ControlKind::Frame, false, 20, 15, 380, 80, "オーラのグラフィック"},
    {1, ControlKind::RadioButton, true, 30, 35, 340, 25, "推奨設定のグラフィックを使用 (デフォルト)"},
    {2, ControlKind::RadioButton, false, 30, 60, 365, 25, "チビキャラのグラフィックを使用 (VH 3.00無印互換)"},
    {3, ControlKind::Frame, false, 20, 110, 380, 80, "マップの再生成"},
    {4, ControlKind::RadioButton, true, 30, 130, 340, 25, "新しくゲームを作るたびにマップを再生成する (デフォルト)"},
    {5, ControlKind::RadioButton, false, 30, 155, 340, 25, "マップを再生成しない"},
    {6, ControlKind::Frame, false, 20, 205, 380, 80, "ライフ／マナ／オーブのグラフィック"},
    {7, ControlKind::RadioButton, true, 30, 225, 340, 25, "LoD互換のグラフィックを使用 (デフォルト)"},
    {8, ControlKind::RadioButton, false, 30, 250, 340, 25, "デーモンのグラフィックを使用 (VH 3.00無印互換)"},
    {9, ControlKind::Frame, false, 20, 300, 380, 80, "/nopickupコマンド"},
    {10, ControlKind::RadioButton, true, 30, 320, 340, 25, "ゲーム開始時に /nopickupコマンドを無効にする (デフォルト)"},
    {11, ControlKind::RadioButton, false, 30, 345, 340, 25, "ゲーム開始時に /nopickupコマンドを有効にする"},
    {12, ControlKind::PushButton, false, 105, 410, 90, 25, "OK"},
    {13, ControlKind::PushButton, false, 220, 410, 90, 25, "キャンセル"},
};

// The frames 0, 3, 6 and 9 are left out, as they take no input.
const int kPreferencesTabOrder[10] = {1, 2, 4, 5, 7, 8, 10, 11, 12, 13};
