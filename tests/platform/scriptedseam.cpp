/*
 * Plays the user for the tests: a question is recorded first, then answered from the front of its
 * queue, or as a cancel when the queue is empty. Open and Save share one queue, as do the print
 * dialog and printer setup, so a test must fill these in the order in which the program asks.
 */
#include "tests/platform/scriptedseam.h"

#include <QDialog>

namespace {

// Empty when the script is used up. Where T is itself optional the result has two layers, and
// value_or(std::nullopt) in the callers makes a used-up script and a scripted Cancel the same
// answer.
template <typename T> std::optional<T> take(std::deque<T> &script)
{
    if (script.empty())
        return std::nullopt;
    T first = std::move(script.front());
    script.pop_front();
    return first;
}

} // namespace

Answer ScriptedSeam::answer(const Message &message)
{
    shown.emplace_back(message.text);
    shownFiles.emplace_back(message.file);
    shownReasons.emplace_back(message.reason);
    shownButtons.push_back(message.buttons);
    return take(answers).value_or(dismissed(message.buttons));
}

std::optional<std::string> ScriptedSeam::openFileName(const FileDialogRequest &request)
{
    fileRequests.push_back(request);
    return take(files).value_or(std::nullopt);
}

std::optional<std::string> ScriptedSeam::saveFileName(const FileDialogRequest &request)
{
    fileRequests.push_back(request);
    return take(files).value_or(std::nullopt);
}

std::optional<std::string> ScriptedSeam::prompt(const PromptRequest &request)
{
    prompts.push_back(request);
    return take(promptAnswers).value_or(std::nullopt);
}

int ScriptedSeam::runModal(QDialog &dialog)
{
    // Only the address is kept; this does not keep the dialog alive for later checks.
    modalRuns.push_back(&dialog);
    if (auto script = take(modalScripts))
        return (*script)(dialog);
    return QDialog::Rejected;
}

bool ScriptedSeam::printDialog(QPrinter &printer)
{
    printDialogs.push_back(&printer);
    if (auto script = take(printerScripts))
        return (*script)(printer);
    return false;
}

bool ScriptedSeam::printerSetup(QPrinter &printer)
{
    printerSetups.push_back(&printer);
    if (auto script = take(printerScripts))
        return (*script)(printer);
    return false;
}

void ScriptedSeam::stopBox(std::string_view caption, std::string_view text, std::string_view detail)
{
    stops.emplace_back(caption, text);
    stopDetails.emplace_back(detail);
}
