#pragma once

class QMenuBar;

namespace vitaro {

class TForm1;

// The main window's menu bar: ファイル, 編集, ツール and ヘルプ, each item one of the window's command
// actions (so it runs exactly what the matching button runs) or an edit action on the
// focused field.
QMenuBar* buildMenuBar(TForm1& form);

} // namespace vitaro
