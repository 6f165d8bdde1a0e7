/*
 * Runs RestoreInterruptedSaves before the application object exists, then returns Run's result.
 */
#include "core/files/savefile.h"
#include "shell/applicat.h"

int main(int argc, char **argv)
{
    RestoreInterruptedSaves();
    TTLVApplication app(argc, argv);
    return app.Run();
}
