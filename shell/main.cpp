/*
 * Makes the application object and returns its loop's status as the exit code.
 */
#include "shell/applicat.h"

int main(int argc, char **argv)
{
    TTLVApplication app(argc, argv);
    return app.Run();
}
