#include <string>
#include <vector>

#include "core/files/savefile.h"
#include "shell/applicat.h"
#include "shell/cmdline.h"

int main(int argc, char **argv)
{
    // The command line is the program's own: it is read before the window system starts,
    // and Qt is handed none of it, so that a file's name is never taken for a Qt option.
    const StartupArguments arguments = ParseStartupArguments(argc, argv);
    if (const int status = AnswerWithoutWindow(arguments); status >= 0)
        return status;
    RestoreInterruptedSaves();
    int qtArgc = 1;
    char *qtArgv[] = { argv[0], nullptr };
    TTLVApplication app(qtArgc, qtArgv);
    return app.Run(arguments.files);
}
