/*
 * Refuses to start when no display is set and QT_QPA_PLATFORM names no platform; otherwise it sets
 * up Qt with the Fusion style and Japanese texts before WinMain.
 */
#include <QApplication>
#include <cstdio>
#include <cstdlib>

#include "app/QtTranslation.h"
#include "app/Startup.h"
#include "platform/Forms.h"

int main(int argc, char** argv)
{
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    if (!platform && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
        std::fprintf(stderr, "mervo: no display found (DISPLAY and WAYLAND_DISPLAY are unset).\n");
        return 1;
    }
    QApplication qt(argc, argv);
    QApplication::setStyle("Fusion");
    LoadQtTranslation();
    TApplication application;
    return WinMain();
}
