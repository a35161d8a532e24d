/*
 * Runs every test on Qt's offscreen platform with the Fusion style and Qt's translation loaded,
 * under one TApplication made first.
 */
#include <QApplication>
#include <gtest/gtest.h>

#include "app/QtTranslation.h"
#include "platform/Forms.h"

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qt(argc, argv);
    QApplication::setStyle("Fusion");
    LoadQtTranslation();
    TApplication application;
    application.SetTitle("Vostrel MERVO");
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
