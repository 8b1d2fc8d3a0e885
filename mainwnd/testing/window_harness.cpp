#include "mainwnd/testing/window_harness.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include "app/language_loader.h"
#include "device/dpi_step_table.h"
#include "macro/macro_library_file.h"
#include "platform/test_events.h"

namespace vantor::test {

namespace {

sim::VirtualMouse::Options MouseOptions(const VirtualClock& clock, const sim::MouseStatus& status) {
    sim::VirtualMouse::Options o;
    o.clock = [&clock] { return clock.now(); };
    o.status = status;
    return o;
}

}  // namespace

WindowHarness::WindowHarness(const QString& appFolder, HarnessOptions options)
    : options_(std::move(options)),
      mouse_(MouseOptions(clock_, options_.status)),
      backend_(mouse_),
      link_(backend_, relay_.inputHandler()),
      writer_(link_, clock_, relay_.writerEvents()),
      protocol_(link_, writer_, steps_),
      saver_([](const SettingsSaver::Failure&) {}) {
    ui_.scale = options_.scale;
    ui_.appFolder = appFolder;
    UiFont font;
    const std::filesystem::path config = std::filesystem::path(appFolder.toStdString()) / "config";
    LoadLanguage({config}, ui_.scale, language_, font);
    ui_.font = font;

    loadMainMacroLibrary(macros_, data_.path() / "MacroLibraryFile.mlf");
    deviceMacros_ = deviceMacroList(macros_);
    loadAppConfig(model_, language_, data_.path());
    model_.config.setValue(ConfigKey::NeedPassword, options_.needPassword);
    BuildDpiStepTable(model_.sensor, steps_);
    if (options_.liftOffAvailable)
        steps_.liftOffPanelAvailable = true;

    if (options_.cable)
        backend_.plug(LinkKind::Cable);
    if (options_.receiver)
        backend_.plug(LinkKind::Receiver);

    MainWindowContext context{
        .model = model_,
        .language = language_,
        .macros = macros_,
        .macroFile = data_.path() / "MacroLibraryFile.mlf",
        .deviceMacros = deviceMacros_,
        .steps = steps_,
        .ui = ui_,
        .openWindows = openWindows_,
        .backend = backend_,
        .link = link_,
        .protocol = protocol_,
        .save = [this](std::vector<FileText> files) { saver_.save(std::move(files)); },
        .quit = {},
        .notificationArea = true,
    };
    window_ = std::make_unique<CVantorDlg>(std::move(context));
    relay_.attach(window_.get());
}

WindowHarness::~WindowHarness() {
    relay_.detach();
    window_.reset();
    writer_.stop();
    link_.shutdown();
}

void WindowHarness::Open() {
    window_->Create();
}

bool WindowHarness::PumpUntil(const std::function<bool()>& done, int ms) {
    QElapsedTimer t;
    t.start();
    while (!done() && t.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return done();
}

void WindowHarness::Pump(int ms) {
    PumpUntil([] { return false; }, ms);
}

void WindowHarness::Settle() {
    writer_.waitIdle();
    QCoreApplication::processEvents();
}

int WindowHarness::FramesWritten() const {
    int n = 0;
    for (const sim::FrameLogEntry& e : mouse_.log())
        n += e.direction == sim::FrameDirection::Write ? 1 : 0;
    return n;
}

int WindowHarness::FramesWritten(std::uint8_t command) const {
    int n = 0;
    for (const sim::FrameLogEntry& e : mouse_.log())
        n += (e.direction == sim::FrameDirection::Write && e.bytes[proto::kOffCommand] == command)
                 ? 1
                 : 0;
    return n;
}

void WindowHarness::Click(int id) {
    CControlBase* c = window_->GetControl(id);
    if (c != nullptr)
        test::Click(window_.get(), c->GetRect().toQRect().center());
}

}  // namespace vantor::test
