// CStaticImage: a picture stretched to its rectangle. CStaticText: a caption
// in its own colour and format. Neither reacts to the mouse.
#pragma once

#include "ui/control_base.h"

namespace vantor {

class CStaticImage : public CControlBase {
public:
    CStaticImage(CDlgBase* owner, int id, const Rect& rect, const QString& text = {},
                 bool visible = true, bool shown = true);
    bool LoadImageFile(const QString& path) { return LoadImage(SkinImages::kNormal, path); }
    void Draw(QPainter& p, const Rect& clip) override;
};

class CStaticText : public CControlBase {
public:
    CStaticText(CDlgBase* owner, int id, const Rect& rect, const QString& caption,
                Colour colour = kCaptionNormal, unsigned textFormat = 0, bool visible = true,
                bool shown = true);
    void SetCaption(const QString& caption);
    const QString& Caption() const { return caption_; }
    void Draw(QPainter& p, const Rect& clip) override;

    Colour colour;

private:
    QString caption_;
    unsigned textFormat_;
};

}  // namespace vantor
