#pragma once

#include <string_view>

enum class Buttons { Ok, OkCancel };
enum class Answer { Ok, Cancel };

// The one seam for every question the program asks the user. The desktop shows a real
// message box captioned "Tolvane"; tests answer from a script; tolvane-cli answers Cancel.
class Asker
{
public:
    virtual ~Asker() = default;

    // Shows text with the given buttons and returns the user's answer (Ok for a notice).
    virtual Answer messageBox(std::string_view text, Buttons buttons) = 0;
};
