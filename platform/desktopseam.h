#pragma once

#include "platform/messageboxasker.h"
#include "platform/userseam.h"

class QWidget;

// The seam's answers on the desktop: real message boxes, file dialogs, the input prompt,
// modal runs and Qt's print dialog, owned by the given window where one is wanted.
class DesktopSeam final : public UserSeam
{
public:
    explicit DesktopSeam(QWidget *owner = nullptr)
        : m_owner(owner)
    {
    }
    void setOwner(QWidget *owner) { m_owner = owner; }

    std::optional<std::string> openFileName(const FileDialogRequest &request) override;
    std::optional<std::string> saveFileName(const FileDialogRequest &request) override;
    std::optional<std::string> prompt(const PromptRequest &request) override;
    int runModal(QDialog &dialog) override;
    bool printDialog(QPrinter &printer) override;
    bool printerSetup(QPrinter &printer) override;
    void stopBox(std::string_view caption, std::string_view text, std::string_view detail) override;

private:
    Answer answer(const Message &message) override;

    QWidget *m_owner;
    MessageBoxAsker m_boxes;
};
