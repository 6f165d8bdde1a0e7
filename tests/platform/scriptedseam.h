#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/userseam.h"

// Answers the program's questions from a script and keeps what it was asked. With a
// script used up it answers as Cancel does (a notice with Ok), so no test can wait on a
// dialog nobody answers.
class ScriptedSeam final : public UserSeam
{
public:
    std::optional<std::string> openFileName(const FileDialogRequest &request) override;
    std::optional<std::string> saveFileName(const FileDialogRequest &request) override;
    std::optional<std::string> prompt(const PromptRequest &request) override;
    int runModal(QDialog &dialog) override;
    bool printDialog(QPrinter &printer) override;
    bool printerSetup(QPrinter &printer) override;
    void stopBox(std::string_view caption, std::string_view text, std::string_view detail) override;

    // Message boxes.
    std::deque<Answer> answers;
    std::vector<std::string> shown;
    // The file and the reason each message named, and the buttons it offered.
    std::vector<std::string> shownFiles;
    std::vector<std::string> shownReasons;
    std::vector<Buttons> shownButtons;
    // Open and Save dialogs: the path chosen, or nothing for Cancel.
    std::deque<std::optional<std::string>> files;
    std::vector<FileDialogRequest> fileRequests;
    // Input prompts: the text accepted, or nothing for Cancel.
    std::deque<std::optional<std::string>> promptAnswers;
    std::vector<PromptRequest> prompts;
    // Modal dialogs: each script works the real dialog and gives its result.
    std::deque<std::function<int(QDialog &)>> modalScripts;
    std::vector<QDialog *> modalRuns;
    // Print dialog and printer setup: each script may change the printer; true is OK.
    std::deque<std::function<bool(QPrinter &)>> printerScripts;
    std::vector<QPrinter *> printDialogs;
    std::vector<QPrinter *> printerSetups;
    // Stop boxes: caption and text of each.
    std::vector<std::pair<std::string, std::string>> stops;
    std::vector<std::string> stopDetails;

private:
    Answer answer(const Message &message) override;
};
