/*
 * Loads the program icon from Qt resources at 16 and 32 pixels and joins both into one QIcon.
 */
#include "platform/Icons.h"

QPixmap ProgramIconImage(int size) { return QPixmap(QString(":/icons/mervo%1.png").arg(size)); }

QIcon ProgramIcon()
{
    QIcon icon;
    for (const int size : {16, 32})
        icon.addPixmap(ProgramIconImage(size));
    return icon;
}
