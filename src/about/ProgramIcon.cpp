#include "ProgramIcon.h"

// Outside any namespace, as the resource initialiser must be.
static void initIconResources()
{
    Q_INIT_RESOURCE(icons);
}

namespace vitaro::about {

QIcon programIcon()
{
    initIconResources();
    QIcon icon;
    for (const int size : kIconSizes)
        icon.addFile(QStringLiteral(":/icons/vitaro-%1.png").arg(size), QSize(size, size));
    return icon;
}

} // namespace vitaro::about
