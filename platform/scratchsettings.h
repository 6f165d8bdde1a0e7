#pragma once

#include <QString>
#include <QTemporaryDir>

// Qt's own dialogs keep their state (recent folders, view modes) as user settings. The
// program keeps no configuration, so while this object lives those settings go to a
// scratch folder of its own, removed with it: every run starts as the first.
class ScratchSettings
{
public:
    ScratchSettings();
    ~ScratchSettings();
    ScratchSettings(const ScratchSettings &) = delete;
    ScratchSettings &operator=(const ScratchSettings &) = delete;

    QString path() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
};
