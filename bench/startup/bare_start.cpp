// The baseline: a bare main window with a document area and a menu bar, up to the first
// paint.
#include <QMainWindow>
#include <QMdiArea>
#include <QMenuBar>

#include "bench/startup/firstpaint.h"

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Baseline"));
    window.setCentralWidget(new QMdiArea);
    for (const char *title : { "&File", "&Calc", "&Window", "&Help" }) {
        QMenu *menu = window.menuBar()->addMenu(QString::fromLatin1(title));
        for (int i = 0; i < 4; ++i)
            menu->addAction(QStringLiteral("Item %1").arg(i));
    }
    window.resize(800, 600);
    window.show();
    QuitAfterFirstPaint quit(&window);
    return app.exec();
}
