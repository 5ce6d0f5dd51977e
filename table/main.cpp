// Trivo: the table window and its dialogs; the event loop runs until the window is closed.
#include <QApplication>

#include "engine/RandomSource.h"
#include "table/TrivoSession.h"

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    trivo::PrepareApplication();
    trivo::TrivoSession session(trivo::ClockSeed());
    session.Show();
    return application.exec();
}
