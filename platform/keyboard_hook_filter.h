// InWindowKeyFilter: where no global capture is available (Wayland, an X
// server without XInput 2.2), the program's own key events, taken by an
// application-wide event filter and translated by the same key table as the
// global capture.
#pragma once

#include <QObject>
#include <cstdint>
#include <functional>

class QKeyEvent;

namespace vantor {

// The virtual-key code of a key event of this program's windows (by its X
// keycode, whatever the layout); 0 for a key without one.
std::uint8_t VirtualKeyOf(const QKeyEvent& event);

class InWindowKeyFilter : public QObject {
public:
    using Sink = std::function<void(std::uint8_t vk, bool release, std::uint32_t timeMs)>;

    // Installs itself on the application; removed again when destroyed.
    explicit InWindowKeyFilter(Sink sink);
    ~InWindowKeyFilter() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Sink sink_;
};

}  // namespace vantor
