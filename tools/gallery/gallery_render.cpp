#include "tools/gallery/gallery_render.h"

#include <QDir>
#include <QPainter>

#include "platform/test_events.h"
#include "tools/gallery/gallery_dlg.h"
#include "ui/wnd_popup.h"

namespace vantor {

std::vector<GalleryShot> RenderGallery(UiState& ui, const LanguageTable& language) {
    const QString suffix = QStringLiteral("@%1x.png").arg(ui.scale);
    std::vector<GalleryShot> shots;

    CGalleryDlg gallery(ui, language);
    gallery.Create();
    // One hovered button shows the hover look beside the normal ones.
    if (CControlBase* hot = gallery.GetControl(3502))
        test::Move(&gallery, hot->GetRect().toQRect().center());
    const QImage window = gallery.RenderWindow();
    shots.push_back({QStringLiteral("gallery") + suffix, window});

    // The popups over the window where they open, each with its second row
    // highlighted.
    QImage withPopups = window.copy();
    QPainter p(&withPopups);
    const QPoint origin = gallery.mapToGlobal(QPoint(0, 0));
    for (CWndPopup* popup : gallery.OpenPopups()) {
        test::Move(popup, QPoint(popup->width() / 2, 1 + 22 * ui.scale + 11 * ui.scale));
        p.drawImage(popup->pos() - origin, popup->Surface());
        popup->close();
    }
    p.end();
    shots.push_back({QStringLiteral("gallery_popups") + suffix, withPopups});
    return shots;
}

bool SaveShots(const std::vector<GalleryShot>& shots, const QString& folder) {
    if (!QDir().mkpath(folder))
        return false;
    bool ok = true;
    for (const GalleryShot& shot : shots)
        ok = shot.image.save(QDir(folder).filePath(shot.name)) && ok;
    return ok;
}

}  // namespace vantor
