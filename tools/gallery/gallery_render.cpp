#include "tools/gallery/gallery_render.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QPainter>

#include "dialogs/attention_dlg.h"
#include "dialogs/firmware_reset_dlg.h"
#include "dialogs/progress_bar_dlg.h"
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
    const QPoint origin = gallery.mapToGlobal(QPoint(0, 0));
    auto over = [&](const std::vector<CWndPopup*>& popups) {
        QImage shot = window.copy();
        QPainter p(&shot);
        for (CWndPopup* popup : popups) {
            test::Move(popup, QPoint(popup->width() / 2, 1 + 22 * ui.scale + 11 * ui.scale));
            p.drawImage(popup->pos() - origin, popup->Surface());
            popup->close();
        }
        return shot;
    };
    shots.push_back({QStringLiteral("gallery_popups") + suffix, over(gallery.OpenPopups())});
    shots.push_back({QStringLiteral("gallery_menus") + suffix, over(gallery.OpenMenuPopups())});

    // The small dialogs built on the toolkit.
    CAttentionDlg notice(ui, language, QString::fromStdU16String(language[150]),
                         QString::fromStdU16String(language[147]), nullptr);
    notice.Create();
    shots.push_back({QStringLiteral("notice") + suffix, notice.RenderWindow()});
    notice.close();
    CFirmwareResetDlg reset(ui, language, nullptr);
    reset.Create();
    if (CControlBase* confirm = reset.GetControl(CDlgBase::kConfirmId))
        test::Move(&reset, confirm->GetRect().toQRect().center());
    shots.push_back({QStringLiteral("firmware_reset") + suffix, reset.RenderWindow()});
    reset.close();
    CProgressBarDlg progress(ui, language, QString::fromStdU16String(language[146]), QString(),
                             nullptr);
    progress.Create();
    // Caught half way; the bar keeps filling on its own thread.
    QElapsedTimer waited;
    waited.start();
    while (progress.progress() < 50 && waited.elapsed() < 5000)
        QCoreApplication::processEvents();
    shots.push_back({QStringLiteral("progress") + suffix, progress.RenderWindow()});
    progress.close();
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
