#include "core/files/reason.h"

#include <cstring>

std::string SystemErrorText(int error)
{
    // strerrordesc_np never follows the locale: the texts stay the same on every machine.
    const char *text = strerrordesc_np(error);
    return text ? std::string(text) : "error " + std::to_string(error);
}

std::string FailureReason(const char *explanation, int error)
{
    if (!explanation || !*explanation)
        return SystemErrorText(error);
    if (error == 0)
        return explanation;
    return std::string(explanation) + " (" + SystemErrorText(error) + ")";
}
