#pragma once

#include <string_view>

enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel };
enum class Answer { Ok, Cancel, Yes, No };

// One message to the user: the program's own text, the buttons it offers, and what it is
// about: the file's path and the system's reason, either empty when there is none.
struct Message
{
    std::string_view text;
    Buttons buttons = Buttons::Ok;
    std::string_view file;
    std::string_view reason;
};

// The one seam for every question the program asks the user. The desktop shows a real
// message box captioned "Tolvane" (the file and the reason as its informative text); tests
// answer from a script; tolvane-cli answers Cancel.
class Asker
{
public:
    virtual ~Asker() = default;

    // Shows text with the given buttons and returns the user's answer (Ok for a notice).
    Answer messageBox(std::string_view text, Buttons buttons, std::string_view file = {},
                      std::string_view reason = {})
    {
        return answer(Message { text, buttons, file, reason });
    }

    // The answer of a user who closes the message without choosing: Ok for a notice, No for
    // a question of Yes and No, Cancel for any other question.
    static Answer dismissed(Buttons buttons)
    {
        return buttons == Buttons::Ok       ? Answer::Ok
                : buttons == Buttons::YesNo ? Answer::No
                                            : Answer::Cancel;
    }

private:
    virtual Answer answer(const Message &message) = 0;
};
