#pragma once
// The program's own icon, carried as a resource: every window shows it, and the About box draws it.
#include <QIcon>
#include <QPixmap>

// The image drawn for `size` (16 or 32 pixels).
QPixmap ProgramIconImage(int size);
// Both images, for window title bars and task lists.
QIcon ProgramIcon();
