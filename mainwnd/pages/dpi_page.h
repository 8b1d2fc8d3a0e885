// The DPI page: each shown level's enable box, value bar and colour button,
// and the level selectors beside them. The boxes keep the same physical
// level current while it stays enabled and never let the last enabled level
// go; the bars open the DPI value dialog on the sensor's steps and the colour
// buttons the palette on the level's colour. Every rule is the one vantorctl
// calls; a cancelled dialog changes nothing.
#pragma once

#include "mainwnd/pages/page_host.h"

namespace vantor::mainwnd {

class DpiPage {
public:
    explicit DpiPage(PageHost& host);

    void Refresh();

private:
    void OnLevelEnableClicked(int level);
    void OnLevelValueClicked(int level);
    void OnLevelColourClicked(int level);
    void RefreshLevel(int level, int current);

    PageHost& host_;
};

}  // namespace vantor::mainwnd
