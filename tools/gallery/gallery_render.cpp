#include "tools/gallery/gallery_render.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QPainter>

#include "dialogs/attention_dlg.h"
#include "dialogs/firmware_reset_dlg.h"
#include "dialogs/progress_bar_dlg.h"
#include "tools/gallery/gallery_dlg.h"
#include "tools/gallery/gallery_focus.h"
#include "tools/gallery/gallery_macro_dlg.h"
#include "ui/list_views.h"
#include "ui/wnd_popup.h"

namespace vantor {
namespace {

// The pointer resting over `pos`, delivered as the window system would, so a
// shot shows the hover look.
void PointAt(QWidget* w, QPoint pos) {
    QMouseEvent move(QEvent::MouseMove, QPointF(pos), QPointF(w->mapToGlobal(pos)), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &move);
}

}  // namespace

std::vector<GalleryShot> RenderGallery(UiState& ui, const LanguageTable& language) {
    const QString suffix = QStringLiteral("@%1x.png").arg(ui.scale);
    std::vector<GalleryShot> shots;

    CGalleryDlg gallery(ui, language);
    gallery.Create();
    // One hovered button shows the hover look beside the normal ones.
    if (CControlBase* hot = gallery.GetControl(3502))
        PointAt(&gallery, hot->GetRect().toQRect().center());
    const QImage window = gallery.RenderWindow();
    shots.push_back({QStringLiteral("gallery") + suffix, window});
    shots.push_back(
        {QStringLiteral("gallery_focus") + suffix, FocusSheet(FocusTiles(gallery), ui.scale)});

    // Popups over the window where they open, each with its second row
    // highlighted.
    auto over = [&](const QWidget& owner, const QImage& below,
                    const std::vector<CWndPopup*>& popups) {
        // A popup may reach past its window, as on a desktop: the picture
        // grows to hold it, on a plain desktop-grey ground.
        const QPoint origin = owner.mapToGlobal(QPoint(0, 0));
        QRect bounds(QPoint(0, 0), below.size());
        for (CWndPopup* popup : popups)
            bounds |= QRect(popup->pos() - origin, popup->Surface().size());
        QImage shot(bounds.size(), below.format());
        shot.fill(QColor(58, 62, 68));
        QPainter p(&shot);
        p.drawImage(-bounds.topLeft(), below);
        for (CWndPopup* popup : popups) {
            PointAt(popup, QPoint(popup->width() / 2, 1 + 22 * ui.scale + 11 * ui.scale));
            p.drawImage(popup->pos() - origin - bounds.topLeft(), popup->Surface());
            popup->close();
        }
        return shot;
    };
    shots.push_back(
        {QStringLiteral("gallery_popups") + suffix, over(gallery, window, gallery.OpenPopups())});
    shots.push_back({QStringLiteral("gallery_menus") + suffix,
                     over(gallery, window, gallery.OpenMenuPopups())});

    // The macro manager's controls with the sample library, the pointer on
    // the third macro, then with its set list and insert-action list open.
    CGalleryMacroDlg macros(ui, language);
    macros.Create();
    if (CControlBase* list = macros.GetControl(CEditShowList::kId)) {
        const QRect r = list->GetRect().toQRect();
        PointAt(&macros, QPoint(r.center().x(), r.top() + 50 * ui.scale));
    }
    const QImage macroWindow = macros.RenderWithChildren();
    shots.push_back({QStringLiteral("macro_manager") + suffix, macroWindow});
    shots.push_back(
        {QStringLiteral("macro_manager_focus") + suffix, FocusSheet(FocusTiles(macros), ui.scale)});
    shots.push_back({QStringLiteral("macro_manager_popups") + suffix,
                     over(macros, macroWindow, macros.OpenPopups())});
    macros.close();

    // The small dialogs built on the toolkit.
    CAttentionDlg notice(ui, language, QString::fromStdU16String(language[150]),
                         QString::fromStdU16String(language[147]), nullptr);
    notice.Create();
    shots.push_back({QStringLiteral("notice") + suffix, notice.RenderWindow()});
    notice.close();
    CFirmwareResetDlg reset(ui, language, nullptr);
    reset.Create();
    if (CControlBase* confirm = reset.GetControl(CDlgBase::kConfirmId))
        PointAt(&reset, confirm->GetRect().toQRect().center());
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
