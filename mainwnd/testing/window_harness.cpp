/*
 * Builds the main window over a virtual-mouse device session, as the program does. The constructor
 * loads the language from the app folder's config, seeds the macro file in a temporary data
 * folder, loads the configuration and builds the DPI step table. It then starts the session and
 * hands the window a context of references to these members. Device input reaches the window
 * through the relay, so tests pump the event loop with PumpUntil, Pump or Settle to see it.
 */
#include "mainwnd/testing/window_harness.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include "app/language_loader.h"
#include "device/dpi_step_table.h"
#include "macro/macro_library_file.h"
#include "platform/test_events.h"

namespace vantor::test {

namespace {

// Denied access wins over any link, then both links, then cable alone, then receiver alone, else
// none.
VirtualLinks LinksOf(const HarnessOptions& o) {
    if (o.accessDenied)
        return VirtualLinks::Denied;
    if (o.cable && o.receiver)
        return VirtualLinks::Both;
    if (o.cable)
        return VirtualLinks::Cable;
    return o.receiver ? VirtualLinks::Receiver : VirtualLinks::None;
}

}  // namespace

// data_ is declared before macros_, so its path exists when macros_ is bound to the file. Save
// failures are ignored.
WindowHarness::WindowHarness(const QString& appFolder, HarnessOptions options)
    : options_(std::move(options)),
      macros_(data_.path() / kMacroLibraryFileName),
      saver_([](const SettingsSaver::Failure&) {}) {
    ui_.scale = options_.scale;
    ui_.appFolder = appFolder;
    UiFont font;
    const std::filesystem::path config = std::filesystem::path(appFolder.toStdString()) / "config";
    LoadLanguage({config}, ui_.scale, language_, font);
    ui_.font = font;

    // The file is written only when the options carry macros; the load runs either way.
    if (!options_.macros.empty())
        saveMacroLibrary(options_.macros, data_.path() / kMacroLibraryFileName);
    macros_.load();
    loadAppConfig(model_, language_, data_.path());
    // This overrides whatever value loadAppConfig read, so only the option decides it.
    model_.config.setValue(ConfigKey::NeedPassword, options_.needPassword ? u"1" : u"0");
    BuildDpiStepTable(model_.sensor, steps_);
    if (options_.liftOffAvailable)
        steps_.liftOffPanelAvailable = true;

    DeviceSessionOptions session;
    session.virtualMouse = true;
    session.links = LinksOf(options_);
    session.status = options_.status;
    session.onInput = relay_.inputHandler();
    session.writerEvents = relay_.writerEvents();
    session.realTime = options_.realTime;
    session_ = std::make_unique<DeviceSession>(std::move(session), steps_);

    // The context refers to harness members, so the harness must outlive the window; the
    // destructor resets the window before the session stops.
    MainWindowContext context{
        .model = model_,
        .language = language_,
        .macros = macros_,
        .steps = steps_,
        .ui = ui_,
        .openWindows = openWindows_,
        .backend = session_->backend(),
        .link = session_->link(),
        .protocol = session_->protocol(),
        .save = [this](std::vector<FileText> files) { saver_.save(std::move(files)); },
        .stopInput =
            [this] {
                // Input is stopped first, then anything the relay still holds is delivered.
                session_->stopInput();
                relay_.deliverPending();
            },
        .quit = {},
        .writing = [this] { return session_->writer().pending() > 0; },
        .batteryShown = {},
        .startHidden = options_.startHidden,
        .notificationArea = [area = options_.notificationArea] { return area; },
        .traceNote = [this](const std::string& text) { traceNotes_.push_back(text); },
    };
    window_ = std::make_unique<CVantorDlg>(std::move(context));
    relay_.attach(window_.get());
}

// The relay detaches first, so no device event reaches a window being destroyed.
WindowHarness::~WindowHarness() {
    relay_.detach();
    window_.reset();
    session_->stop();
}

void WindowHarness::Open() {
    window_->Create();
}

bool WindowHarness::PumpUntil(const std::function<bool()>& done, int ms) {
    QElapsedTimer t;
    t.start();
    // Each turn processes events for at most 10 ms. done() is checked again on return, so a
    // condition met on the last turn still counts.
    while (!done() && t.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return done();
}

void WindowHarness::Pump(int ms) {
    // A condition that never holds makes this run the full `ms`.
    PumpUntil([] { return false; }, ms);
}

// waitIdle is followed by one pass of events, so the window handles the answers the writes brought
// back.
void WindowHarness::Settle() {
    session_->writer().waitIdle();
    QCoreApplication::processEvents();
}

std::size_t WindowHarness::WriterPending() const {
    return session_->writer().pending();
}

int WindowHarness::FramesWritten() const {
    int n = 0;
    // Only writes count; frames read from the mouse are skipped.
    for (const sim::FrameLogEntry& e : session_->virtualMouse()->log())
        n += e.direction == sim::FrameDirection::Write ? 1 : 0;
    return n;
}

int WindowHarness::FramesWritten(std::uint8_t command) const {
    return sim::writesOfCommand(session_->virtualMouse()->log(), command);
}

void WindowHarness::Click(int id) {
    CControlBase* c = window_->GetControl(id);
    // An unknown id clicks nothing.
    if (c != nullptr)
        test::Click(window_.get(), c->GetRect().toQRect().center());
}

}  // namespace vantor::test
