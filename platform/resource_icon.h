// An icon drawn from a numbered PNG resource that holds no decoded picture:
// the window system and the notification area ask for it a few times (when a
// window is mapped, when the tray embeds it) and the desktop keeps what it
// got. Each request reads the picture of the scale that serves it best and
// scales it; only small pictures (the tray's) are kept, one size.
#pragma once

#include <QIcon>
#include <vector>

#include "platform/image_load.h"

namespace vantor {

// The icon of resource `id` at the given scales (1: NAME.png, 2: NAME@2x.png),
// which are its available sizes; null when the resource is missing.
QIcon ResourceIcon(const ResourceFolders& where, int id, const std::vector<int>& scales);

}  // namespace vantor
