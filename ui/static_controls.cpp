/*
 * Draws the two passive controls. CStaticImage fills its rectangle with frame 0 of a strip when
 * one is loaded, else with the normal skin file. CStaticText draws its caption in its own font and
 * colour, and SetCaption invalidates only when the caption actually changes.
 */
#include "ui/static_controls.h"

#include <QPainter>

#include "platform/draw_text.h"

namespace vantor {

CStaticImage::CStaticImage(CDlgBase* owner, int id, const Rect& rect, const QString& text,
                           bool visible, bool shown)
    : CControlBase(owner, id, rect, text, visible, shown, true, false) {}

void CStaticImage::Draw(QPainter& p, const Rect&) {
    if (images_.HasStrip())
        images_.DrawFrame(p, rect_, 0);
    else
        images_.DrawFile(p, rect_, SkinImages::kNormal);
}

CStaticText::CStaticText(CDlgBase* owner, int id, const Rect& rect, const QString& caption,
                         Colour colour, unsigned textFormat, bool visible, bool shown)
    : CControlBase(owner, id, rect, QString(), visible, shown, true, false),
      colour(colour),
      caption_(caption),
      textFormat_(textFormat) {}

void CStaticText::SetCaption(const QString& caption) {
    if (caption == caption_)
        return;
    caption_ = caption;
    Invalidate();
}

void CStaticText::Draw(QPainter& p, const Rect&) {
    p.save();
    p.setFont(font_);
    p.setPen(ToQColor(colour));
    // cutText_ keeps the caption when DrawText returns true and is empty otherwise.
    cutText_ = DrawText(p, caption_, rect_, textFormat_ | 0x40004) ? caption_ : QString();
    p.restore();
}

}  // namespace vantor
