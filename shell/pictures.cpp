// Renders the frame with a pay worksheet and a W-2 form open, as pictures for the README:
//   tolvane-pictures DIR   writes DIR/desktop.png, DIR/worksheet.png and DIR/w2form.png and
//   DIR/w2form-bottom.png
#include <cstdio>

#include <QApplication>
#include <QDir>
#include <QMdiSubWindow>
#include <QPixmap>

#include "commands/mdiclient.h"
#include "dialogs/w2dlg.h"
#include "platform/desktopseam.h"
#include "resources/strings.h"
#include "shell/mdiframe.h"

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: tolvane-pictures DIR\n");
        return 2;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QDir dir(QString::fromLocal8Bit(argv[1]));

    DesktopSeam seam;
    auto *client = new TTLVMDIClient(seam);
    TTLVMDIFrame frame(FrameTitle, client);
    frame.resize(1000, 760);
    frame.show();
    client->CmPayFileNew();
    client->CmW2FileNew();
    const QList<QMdiSubWindow *> windows = client->subWindowList(QMdiArea::CreationOrder);
    windows[1]->move(330, 150);
    app.processEvents();

    bool ok = frame.grab().save(dir.filePath(QStringLiteral("desktop.png")));
    ok = windows[0]->grab().save(dir.filePath(QStringLiteral("worksheet.png"))) && ok;
    ok = windows[1]->grab().save(dir.filePath(QStringLiteral("w2form.png"))) && ok;
    // The same form scrolled to its bottom.
    static_cast<TW2Dlg *>(windows[1]->widget())->EvVScroll(SB_THUMBTRACK, 100);
    app.processEvents();
    ok = windows[1]->grab().save(dir.filePath(QStringLiteral("w2form-bottom.png"))) && ok;
    if (!ok) {
        std::fprintf(stderr, "tolvane-pictures: cannot write into %s\n", argv[1]);
        return 1;
    }
    return 0;
}
