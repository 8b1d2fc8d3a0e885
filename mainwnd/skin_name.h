// The main window's skin images are named relative to the skins folder.
#pragma once

#include <QString>

namespace vantor::mainwnd {

inline QString Skin(const QString& name) {
    return QStringLiteral("skins\\") + name;
}

}  // namespace vantor::mainwnd
