#pragma once

#include <QIcon>
#include <QList>

namespace vitaro::about {

// The sizes, in pixels, the program's icon is drawn at (the same PNGs an install puts in the
// hicolor theme).
inline const QList<int> kIconSizes = {16, 24, 32, 48, 64, 128, 256};

// The program's own icon, every size of it, for the windows' title bars and task bars.
QIcon programIcon();

} // namespace vitaro::about
