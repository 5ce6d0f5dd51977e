// Trivo: the table window and its dialogs; the event loop runs until the window is closed.
#include <QApplication>

#include "engine/RandomSource.h"
#include "platform/FirstPaintProbe.h"
#include "table/TForm1.h"
#include "table/TrivoSession.h"

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    // The installed desktop entry's name: the desktop matches the window to it (icon, name).
    QGuiApplication::setDesktopFileName(QStringLiteral(TRIVO_APP_ID));
    trivo::PrepareApplication();
    trivo::TrivoSession session(trivo::ClockSeed());
    session.Show();
    trivo::FirstPaintProbe::Watch(session.Form().windowHandle());
    return application.exec();
}
