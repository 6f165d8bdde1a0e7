// The program's own start-up: its application, client and frame, up to the first paint.
#include "bench/startup/firstpaint.h"
#include "shell/applicat.h"
#include "shell/mdiframe.h"

int main(int argc, char **argv)
{
    TTLVApplication app(argc, argv);
    TTLVMDIFrame *frame = app.InitMainWindow();
    QuitAfterFirstPaint quit(frame);
    return app.exec();
}
