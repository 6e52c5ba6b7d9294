// The layout of the gamble-list window.
#include "gamble_window.h"

using platform::ControlKind;

// Lays out the gamble-list window as constant tables tied together by control id. Each control's
// id equals its row, and ids 0 to 26 are also the category indexes that GenerateGambleText and
// SaveSelection pass to is_checked, so a caption moved to another row would stand for another
// category's items and stored flag. Within the 540 by 300 client area the rightmost frame and
// button both end at x = 520 (400 + 120 and 440 + 80) and the buttons at y = 285, which limits
// what can be added without a larger window.
const platform::WindowSpec kGambleWindow = {"Diablo II ロットシフト", 540, 300, 422, 492, false};

// Check box i stands for category i and carries its caption.
const platform::ControlSpec kGambleControls[36] = {
    {0, ControlKind::CheckBox, false, 35, 65, 90, 20, "アックス"},
    {1, ControlKind::CheckBox, false, 35, 90, 90, 20, "ボウ"},
    {2, ControlKind::CheckBox, false, 35, 115, 90, 20, "クロスボウ"},
    {3, ControlKind::CheckBox, false, 35, 140, 90, 20, "ダガー"},
    {4, ControlKind::CheckBox, false, 35, 165, 90, 20, "ジャベリン"},
    {5, ControlKind::CheckBox, false, 35, 190, 90, 20, "メイス"},
    {6, ControlKind::CheckBox, false, 35, 215, 90, 20, "ポールアーム"},
    {7, ControlKind::CheckBox, false, 125, 65, 90, 20, "セプター"},
    {8, ControlKind::CheckBox, false, 125, 90, 90, 20, "スピア"},
    {9, ControlKind::CheckBox, false, 125, 115, 90, 20, "スタッフ"},
    {10, ControlKind::CheckBox, false, 125, 140, 90, 20, "ソード"},
    {11, ControlKind::CheckBox, false, 125, 165, 125, 20, "投げ武器"},
    {12, ControlKind::CheckBox, false, 125, 190, 90, 20, "ワンド"},
    {13, ControlKind::CheckBox, false, 285, 65, 90, 20, "ヘルム"},
    {14, ControlKind::CheckBox, false, 285, 90, 90, 20, "ボディ・アーマー"},
    {15, ControlKind::CheckBox, false, 285, 115, 90, 20, "シールド"},
    {16, ControlKind::CheckBox, false, 285, 140, 90, 20, "グローブ"},
    {17, ControlKind::CheckBox, false, 285, 165, 90, 20, "ベルト"},
    {18, ControlKind::CheckBox, false, 285, 190, 90, 20, "ブーツ"},
    {19, ControlKind::CheckBox, false, 285, 215, 90, 20, "その他"},
    {20, ControlKind::CheckBox, false, 415, 65, 90, 20, "アマゾン"},
    {21, ControlKind::CheckBox, false, 415, 90, 90, 20, "アサシン"},
    {22, ControlKind::CheckBox, false, 415, 115, 90, 20, "バーバリアン"},
    {23, ControlKind::CheckBox, false, 415, 140, 90, 20, "ドルイド"},
    {24, ControlKind::CheckBox, false, 415, 165, 90, 20, "ネクロマンサー"},
    {25, ControlKind::CheckBox, false, 415, 190, 90, 20, "パラディン"},
    {26, ControlKind::CheckBox, false, 415, 215, 90, 20, "ソーサレス"},
    {27, ControlKind::Text, false, 20, 10, 500, 15,
     "ギャンブル画面に並ばせたいアイテムのみを選択して、適用ボタンを押してください。Diablo IIを終了せずに、"},
    {28, ControlKind::Text, false, 20, 25, 500, 15,
     "Alt+Tabでこのプログラムに切り替えて選択を変更できますが、適用後に新たにゲームを作り直してください。"},
    {29, ControlKind::Frame, false, 20, 45, 240, 200, "武器"},
    {30, ControlKind::Frame, false, 270, 45, 120, 200, "防具"},
    {31, ControlKind::Frame, false, 400, 45, 120, 200, "クラス専用"},
    {32, ControlKind::PushButton, false, 20, 260, 80, 25, "全選択"},
    {33, ControlKind::PushButton, false, 115, 260, 80, 25, "全選択解除"},
    {34, ControlKind::PushButton, false, 345, 260, 80, 25, "適用"},
    {35, ControlKind::PushButton, false, 440, 260, 80, 25, "終了"},
};

// Entries are control ids, and the jump from 26 to 32 leaves out the two texts and three frames,
// which take no input. Focus runs down a column before moving right: 6 ends the first column and 7
// starts the next at the top. A category added after 26 would push the later ids up by one, making
// the buttons 33 to 36 and the length 32.
const int kGambleTabOrder[31] = {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15,
                                 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 32, 33, 34, 35};
