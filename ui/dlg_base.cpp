#include "ui/dlg_base.h"

#include <QGuiApplication>
#include <QIcon>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>
#include <QWindowStateChangeEvent>
#include <algorithm>
#include <utility>

#include "platform/image_load.h"
#include "platform/resource_icon.h"
#include "ui/open_window_list.h"
#include "ui/skin_images.h"
#include "ui/wnd_popup.h"

namespace vantor {
namespace {

// The frame bitmaps are drawn for this window size whatever their own size.
constexpr int kFrameSourceWidth = 1127;
constexpr int kFrameSourceHeight = 740;
constexpr int kIconResource = 128;

}  // namespace

CDlgBase::CDlgBase(UiState& ui, QWidget* parent, OpenWindowList* openWindows)
    : CMsgWindow(Kind::Dialog, parent), ui_(ui), openWindows_(openWindows) {
    constexpr int kHoverWatchMs = 500;
    hoverWatch_.setInterval(kHoverWatchMs);
    connect(&hoverWatch_, &QTimer::timeout, this, [this] { HoverWherePointerIs(); });
    if (!ui_.appFolder.isEmpty())
        ui_.resources.Add(ResolvePath(ui_.appFolder, QStringLiteral("skins/resources")));
    // The window icon does not follow the layout: the desktop scales it. It
    // is decoded when it is handed to the window system, and not kept; that
    // waits until the window's first frame is drawn (ApplyWindowIcon), so
    // its decode does not delay that frame.
    pendingIcon_ = ResourceIcon(ui_.resources, kIconResource, {1});
}

void CDlgBase::ApplyWindowIcon() {
    if (pendingIcon_.isNull())
        return;
    setWindowIcon(pendingIcon_);
    pendingIcon_ = QIcon();
}

CDlgBase::~CDlgBase() {
    if (openWindows_ != nullptr)
        openWindows_->Remove(this);
    ReleaseCapture();
    // The lists point into controls_: empty them before the controls go.
    for (auto& list : controlLists_)
        list.clear();
    hotControl_ = pressedControl_ = nullptr;
    controls_.clear();
}

void CDlgBase::OnInitDialog() {
    setWindowTitle(QStringLiteral("Gaming Mouse"));
    dialogFont_ = QFont(QString::fromStdU16String(ui_.font.face));
    dialogFont_.setPointSize(10);
    dialogFont_.setWeight(QFont::DemiBold);
    // Minimum = maximum: tiling window managers and compositors float a
    // fixed-size window at its own size instead of stretching it.
    setFixedSize(windowWidth_, windowHeight_);
    CreateControls({0, 0, width(), height()});
    BeforeShow();
    // Placed before it is mapped: a window moved after show() appears at the
    // screen's corner first and jumps a moment later.
    if (const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen())
        move(InitialPosition(*screen));
    show();
    if (openWindows_ != nullptr)
        openWindows_->Add(this);
}

QPoint CDlgBase::InitialPosition(const QScreen& screen) const {
    return screen.availableGeometry().center() - QPoint(width() / 2, height() / 2);
}

void CDlgBase::OnModalAnswer(int answer) {
    // Answer the way a person does: with a click on the confirm or cancel
    // button, so the dialog's own handlers run.
    if (answer == kIdOk && GetControl(kConfirmId) != nullptr)
        SendMessage(kConfirmId, kConfirmId, ev::kClicked);
    else if (answer == kIdCancel)
        SendMessage(kCancelId, kCancelId, ev::kClicked);
    else
        EndDialog(answer);
}

LResult CDlgBase::WindowProc(unsigned msg, WParam first, LParam last) {
    if ((msg == kCloseId || msg == kCancelId) && last == ev::kClicked) {
        ReleaseControlImages();
        EndDialog(kIdCancel);
        return 0;
    }
    return CMsgWindow::WindowProc(msg, first, last);
}

void CDlgBase::ListControl(std::unique_ptr<CControlBase> control, int groupList) {
    if (control == nullptr)
        return;
    controlLists_[0].push_back(control.get());
    if (groupList >= 1 && groupList < kListCount)
        controlLists_[static_cast<std::size_t>(groupList)].push_back(control.get());
    controls_.push_back(std::move(control));
}

const std::vector<CControlBase*>& CDlgBase::ControlList(int list) const {
    static const std::vector<CControlBase*> kNone;
    return (list >= 0 && list < kListCount) ? controlLists_[static_cast<std::size_t>(list)] : kNone;
}

CControlBase* CDlgBase::GetControl(int id) const {
    for (const auto& list : controlLists_)
        for (CControlBase* c : list)
            if (c->id() == id)
                return c;
    return nullptr;
}

void CDlgBase::ReleaseControlImages() {
    ForEachControl([](CControlBase* c) { c->ReleaseImages(); });
}

CDlgBase::FrameCacheParts CDlgBase::MakeFrameCache(const QImage& bitmap, QSize frame, QSize window,
                                                   int scale) {
    FrameCacheParts parts;
    // The frame's size is in layout units (the loaders report the 1x size
    // also when they read the @2x picture) and the window's in pixels, so
    // compare at the layout scale: compared as they stand, every frame is
    // too small at scale 2 and is drawn 100 units short of the edges.
    if (window.width() <= frame.width() * scale && window.height() <= frame.height() * scale)
        parts.inset = 0;
    else
        parts.inset = std::min({frame.width(), 100, frame.height()});
    if (bitmap.isNull())
        return parts;
    parts.background = AverageColour(bitmap);
    // The cache holds the stretched frame whole, also at scale 2 where it is
    // larger than the bitmap.
    const int dw = (frame.width() - parts.inset) * scale;
    const int dh = (frame.height() - parts.inset) * scale;
    // The cache is the largest picture a window holds while it is shown, and
    // the frame is opaque: it keeps three bytes a pixel instead of four
    // (the same pixels; drawing fills in the alpha).
    const QSize whole(kFrameSourceWidth, kFrameSourceHeight);
    if (bitmap.devicePixelRatio() == 1.0 && bitmap.size() == whole && QSize(dw, dh) == whole) {
        parts.pixels = bitmap.convertToFormat(QImage::Format_RGB888);
    } else {
        QImage stretched(std::max(frame.width(), dw), std::max(frame.height(), dh),
                         QImage::Format_RGB32);
        stretched.fill(Qt::black);
        QPainter p(&stretched);
        p.setRenderHint(QPainter::SmoothPixmapTransform, true);
        DrawStretched(p, QRect(0, 0, dw, dh), bitmap,
                      QRect(0, 0, kFrameSourceWidth, kFrameSourceHeight));
        p.end();
        parts.pixels = stretched.convertToFormat(QImage::Format_RGB888);
    }
    return parts;
}

void CDlgBase::InstallFrameCache(FrameCacheParts parts) {
    frameInset_ = parts.inset;
    if (parts.pixels.isNull())
        return;
    backgroundColour_ = parts.background;
    frameCache_ = std::move(parts.pixels);
    DropKeptFrame();
    // The decoded bitmap itself is no longer needed by anyone.
    DropUnusedPictures();
}

void CDlgBase::SetFrameBitmap(QImage bitmap) {
    frameResource_ = 0;
    frameFile_.clear();
    FrameCacheParts parts = MakeFrameCache(bitmap, QSize(frameWidth_, frameHeight_),
                                           QSize(windowWidth_, windowHeight_), scale());
    bitmap = QImage();
    InstallFrameCache(std::move(parts));
}

bool CDlgBase::LoadFrameBitmapResource(int id) {
    QImage bmp;
    QSize size;
    if (!LoadBitmapResource(ui_.resources, id, bmp, &size, scale()))
        return false;
    frameWidth_ = size.width();
    frameHeight_ = size.height();
    SetFrameBitmap(std::move(bmp));
    frameResource_ = id;
    return true;
}

void CDlgBase::UseFrameBitmapResource(int id) {
    frameResource_ = id;
    frameFile_.clear();
    frameCache_ = QImage();
    frameRows_.reset();
    // The cache is made on the thread too (conversion, average colour), for
    // the window's size as it is now; the first paint only takes it.
    const QSize window(windowWidth_, windowHeight_);
    frameDecodeWindow_ = window;
    frameDecode_ = std::make_unique<BitmapDecodeThread>(
        ui_.resources, id, scale(), [window, scale = scale()](BitmapDecodeThread::Result& result) {
            FrameCacheParts parts = MakeFrameCache(result.bitmap, result.size, window, scale);
            result.bitmap = QImage();
            result.finished = std::move(parts.pixels);
            result.inset = parts.inset;
            result.average = parts.background;
        });
}

bool CDlgBase::LoadFrameBitmapFile(const QString& relativePath) {
    QImage bmp;
    QSize size;
    if (!LoadBitmapFile(ResolvePath(ui_.appFolder, relativePath), bmp, &size, scale()))
        return false;
    frameWidth_ = size.width();
    frameHeight_ = size.height();
    SetFrameBitmap(std::move(bmp));
    frameFile_ = relativePath;
    return true;
}

void CDlgBase::RestoreFrame() {
    if (!frameCache_.isNull())
        return;
    if (frameDecode_ != nullptr) {
        const std::unique_ptr<BitmapDecodeThread> decode = std::move(frameDecode_);
        BitmapDecodeThread::Result frame = decode->Take();
        if (frame.found && frameDecodeWindow_ == QSize(windowWidth_, windowHeight_)) {
            frameWidth_ = frame.size.width();
            frameHeight_ = frame.size.height();
            InstallFrameCache({std::move(frame.finished), frame.inset, frame.average});
            return;
        }
    }
    if (frameResource_ != 0)
        LoadFrameBitmapResource(frameResource_);
    else if (!frameFile_.isEmpty())
        LoadFrameBitmapFile(QString(frameFile_));  // a copy: loading clears frameFile_ first
}

void CDlgBase::RestoreFrameFor(const QRegion& region) {
    if (frameCache_.isNull() &&
        (frameRows_ != nullptr || (!framePieces_.IsEmpty() && framePieces_.Covers(region))))
        return;
    RestoreFrame();
}

std::unique_ptr<BitmapFileRows> CDlgBase::OpenFrameRows(const QImage& cache) const {
    const QString path = frameResource_ != 0
                             ? BitmapResourcePath(ui_.resources, frameResource_, scale())
                             : BitmapFilePath(ResolvePath(ui_.appFolder, frameFile_), scale());
    return path.isEmpty() ? nullptr : BitmapFileRows::OpenMatching(path, cache);
}

void CDlgBase::DropKeptFrame() {
    frameRows_.reset();
    framePieces_ = FramePieces();
}

void CDlgBase::KeepLiveFrameOnly() {
    // Only a frame that can be read again is cut: a bitmap handed over is
    // kept whole.
    if (frameTrimQueued_ || frameCache_.isNull() || (frameResource_ == 0 && frameFile_.isEmpty()))
        return;
    frameTrimQueued_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            frameTrimQueued_ = false;
            if (frameCache_.isNull() || !isVisible() || isMinimized())
                return;
            // The file's rows stand in only for exactly the pixels drawn (a
            // stretched or converted frame keeps its pieces). Compared here,
            // once the frame is on the screen, once per frame read: on the
            // decode thread it delayed the first paint by about 6 ms on two
            // cores, here it takes about a millisecond.
            if (std::unique_ptr<BitmapFileRows> rows = OpenFrameRows(frameCache_)) {
                frameRows_ = std::move(rows);
                frameCache_ = QImage();
                return;
            }
            const QRegion live = LiveRegion();
            if (QRegion(frameCache_.rect()).subtracted(live).isEmpty())
                return;
            framePieces_ = FramePieces(frameCache_, live);
            frameCache_ = QImage();
        },
        Qt::QueuedConnection);
}

void CDlgBase::WarmUpPictures() {
    std::vector<PictureSource> sources;
    ForEachControl([&](const CControlBase* c) {
        if (c->IsDisplayed())
            c->CollectFirstPictures(sources);
    });
    if (!sources.empty())
        pictureWarmup_ = std::make_unique<PictureWarmup>(std::move(sources));
}

void CDlgBase::DrawFrameCache(QPainter& p) {
    if (frameCache_.isNull() && frameRows_ != nullptr) {
        // The lines under the region mapped once, then drawn rectangle by
        // rectangle: one image of the region's bounding box drawn through
        // the region's clip took three times as long for a panel's repaint
        // (a couple of hundred small rectangles).
        bool read = frameRows_->HoldRowsOf(paintRegion_.boundingRect());
        for (auto r = paintRegion_.begin(); read && r != paintRegion_.end(); ++r)
            read = frameRows_->Draw(p, *r);
        frameRows_->ReleaseLines();
        if (read)
            return;
        // The file shrank or the disk failed: the frame is read whole again
        // (or, unreadable, the background shows).
        frameRows_.reset();
        RestoreFrame();
    }
    if (!frameCache_.isNull())
        p.drawImage(QPoint(0, 0), frameCache_);
    else
        framePieces_.Draw(p, paintRegion_);
}

std::size_t CDlgBase::FrameBytes() const {
    if (!frameCache_.isNull())
        return static_cast<std::size_t>(frameCache_.sizeInBytes());
    return frameRows_ != nullptr ? 0 : framePieces_.Bytes();
}

void CDlgBase::DrawControls(QPainter& p, const Rect& clip) {
    constexpr double kDimmedOpacity = 0.35;
    ForEachControl([&](CControlBase* c) {
        if (!c->IsDisplayed() || !c->GetRect().intersects(clip))
            return;
        if (!c->IsDimmed()) {
            c->Draw(p, clip);
            return;
        }
        p.save();
        p.setOpacity(kDimmedOpacity);
        c->Draw(p, clip);
        p.restore();
    });
    DrawFocusMark(p, clip);
}

void CDlgBase::DrawStandardWindow(QPainter& p, const Rect& client, const QString& frameFile, int w,
                                  int h) {
    p.fillRect(client.toQRect(), ToQColor(backgroundColour_));
    p.save();
    p.setClipRect(client.toQRect(), Qt::IntersectClip);
    DrawFrameCache(p);
    p.restore();
    QImage frame;
    if (LoadBitmapFile(ResolvePath(ui_.appFolder, frameFile), frame, nullptr, scale()))
        DrawStretched(p, QRect(0, 0, w * scale(), h * scale()), frame, QRect(0, 0, w, h));
    DrawUnderControls(p, client);
    DrawControls(p, client);
}

QImage CDlgBase::RenderWindow() {
    RestoreFrame();
    paintRegion_ = rect();
    const qreal dpr = devicePixelRatioF();
    QImage img(size() * dpr, QImage::Format_ARGB32_Premultiplied);
    img.setDevicePixelRatio(dpr);
    img.fill(Qt::black);
    QPainter p(&img);
    DrawWindow(p, {0, 0, width(), height()});
    return img;
}

void CDlgBase::PrepareToPaint() {
    RestoreFrame();
    paintRegion_ = rect();
    // Drawn onto one pixel: every control still asks for its pictures (and
    // they are decoded) and lays out its text, but next to nothing is
    // rasterised, and no window-size image is made for it.
    QImage scratch(1, 1, QImage::Format_ARGB32_Premultiplied);
    scratch.setDevicePixelRatio(devicePixelRatioF());
    QPainter p(&scratch);
    DrawWindow(p, {0, 0, width(), height()});
    pictureWarmup_.reset();
}

void CDlgBase::paintEvent(QPaintEvent* e) {
    if (isMinimized())
        return;
    // Qt's backing store is the off-screen surface: the window draws into it
    // straight, clipped to the region that needs it, instead of into an image
    // of its own size that is then copied there (a window-size allocation,
    // fill and copy at every paint, a hover's included).
    RestoreFrameFor(e->region());
    paintRegion_ = e->region();
    {
        QPainter p(this);
        DrawWindow(p, {0, 0, width(), height()});
    }
    paintRegion_ = rect();
    pictureWarmup_.reset();
    KeepLiveFrameOnly();
    if (!pendingIcon_.isNull())
        QMetaObject::invokeMethod(
            this, [this] { ApplyWindowIcon(); }, Qt::QueuedConnection);
}

void CDlgBase::changeEvent(QEvent* event) {
    CMsgWindow::changeEvent(event);
    // Minimised, the window draws no frame, and its icon is what shows.
    if (event->type() == QEvent::WindowStateChange && isMinimized())
        ApplyWindowIcon();
    // The paints of a minimised window draw nothing. A window system that
    // kept the window mapped meanwhile (X without a window manager) sends no
    // exposure when it is restored, so without this the window would show
    // its empty frame until something else asked for a paint.
    if (event->type() == QEvent::WindowStateChange &&
        (static_cast<QWindowStateChangeEvent*>(event)->oldState() & Qt::WindowMinimized) &&
        !isMinimized())
        update();
    // That repaint needs the whole frame: minimised with only the live pieces,
    // the window reads it again meanwhile on the decode thread (the pieces
    // stay until the read frame is installed).
    if (event->type() == QEvent::WindowStateChange && isMinimized() && frameCache_.isNull() &&
        !framePieces_.IsEmpty() && frameDecode_ == nullptr && frameResource_ != 0)
        UseFrameBitmapResource(frameResource_);
}

void CDlgBase::hideEvent(QHideEvent* event) {
    CMsgWindow::hideEvent(event);
    // The main window spends the day hidden in the notification area: it
    // keeps no decoded copy of its frame (the largest picture it has) then;
    // the next paint reads it again. A frame still being decoded for the
    // first paint is kept only while the window is minimised (it starts so
    // until the mouse answers).
    if (!isMinimized()) {
        frameDecode_.reset();
        pictureWarmup_.reset();
    }
    if (frameResource_ != 0 || !frameFile_.isEmpty()) {
        frameCache_ = QImage();
        DropKeptFrame();
    }
    // Hidden, not minimised: the controls' pictures go too (the main window's
    // are about 1 MB) and the next paint reads them again.
    if (!isMinimized())
        ForEachControl([](CControlBase* c) { c->ForgetDecodedImages(); });
    DropUnusedPictures();
}

CWndPopup* CDlgBase::Popup(int slot) const {
    if (slot < 0 || slot >= kPopupSlotCount)
        return nullptr;
    return static_cast<CWndPopup*>(popupSlots_[static_cast<std::size_t>(slot)].data());
}

void CDlgBase::SetPopup(int slot, CWndPopup* popup) {
    if (slot >= 0 && slot < kPopupSlotCount)
        popupSlots_[static_cast<std::size_t>(slot)] = popup;
}

void CDlgBase::ReleasePressedControl() {
    if (pressedControl_ != nullptr && pressedControl_ != hotControl_) {
        pressedControl_->OnPressLost(0);
        pressedControl_ = nullptr;
    }
}

void CDlgBase::ClosePopupWindow(CMsgWindow* window) {
    ReleasePressedControl();
    if (window != nullptr) {
        auto* popup = static_cast<CWndPopup*>(window);
        const unsigned msg = popup->CloseMessage();
        popup->PostMessage(msg != 0 ? msg : kWmClose);
    }
}

void CDlgBase::ClosePopup(int slot) {
    if (slot < 0 || slot >= kPopupSlotCount)
        return;
    auto& entry = popupSlots_[static_cast<std::size_t>(slot)];
    if (entry.isNull())
        return;
    ClosePopupWindow(entry.data());
    entry = nullptr;
}

void CDlgBase::AddPopupToList(CWndPopup* popup) {
    popupList_.emplace_back(popup);
}

CWndPopup* CDlgBase::PopupAt(int index) const {
    if (index < 0 || index >= PopupListSize())
        return nullptr;
    return static_cast<CWndPopup*>(popupList_[static_cast<std::size_t>(index)].data());
}

void CDlgBase::ClosePopupAt(int index) {
    if (index < 0 || index >= PopupListSize())
        return;
    ClosePopupWindow(popupList_[static_cast<std::size_t>(index)].data());
    popupList_.erase(popupList_.begin() + index);
}

}  // namespace vantor
