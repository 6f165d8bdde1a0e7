/*
 * Redirects both user-scope formats, which affects only QSettings objects created later; the
 * destructor sets the standard configuration folder, not whichever path was set before.
 */
#include "platform/scratchsettings.h"

#include <QSettings>
#include <QStandardPaths>

namespace {

void setUserSettingsPath(const QString &path)
{
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, path);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, path);
}

} // namespace

ScratchSettings::ScratchSettings()
{
    setUserSettingsPath(m_dir.path());
}

ScratchSettings::~ScratchSettings()
{
    setUserSettingsPath(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
}
