// CBattery: the battery gauge (identifier 3406, never reacts to the mouse).
// Mode 0 on battery: empty picture, then the full picture filled to the
// level; mode 1 charging: the charging picture filled to the charge level,
// then the lightning; mode 2 charged: full picture and lightning.
#pragma once

#include "ui/control_base.h"

namespace vantor {

class CBattery : public CControlBase {
public:
    static constexpr int kId = 3406;
    enum Image { kFull = 0, kEmpty = 1, kCharging = 2, kLighting = 3 };

    CBattery(CDlgBase* owner, const Rect& rect, bool visible = true, bool shown = true);

    // In this order: full, empty, charging, lighting.
    void LoadImages(const QString& full, const QString& empty, const QString& charging,
                    const QString& lighting);
    void Draw(QPainter& p, const Rect& clip) override;

    int mode = 0;
    int level = 100;
    int chargeLevel = 25;

private:
    void Fill(QPainter& p, int image, int value) const;
    void Whole(QPainter& p, int image) const;
};

}  // namespace vantor
