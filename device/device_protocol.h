// DeviceProtocol: decides what to send. It builds each command group from the
// current profile, compares it with the device image and queues only what
// changed on the frame writer. All calls come from the user-interface thread;
// nothing here sleeps.
#pragma once

#include <cstdint>

#include "app/language_table.h"
#include "device/device_image.h"
#include "device/dpi_step_table.h"
#include "device/feature_transport.h"
#include "device/frame_writer.h"
#include "device/macro_download.h"
#include "model/profile_settings.h"

namespace vantor {

// The main window's pending-write flags; Apply clears them all.
struct PendingWrites {
    bool keys = false;
    bool settings = false;  // DPI and performance
    bool power = false;     // power and lighting while moving

    bool any() const { return keys || settings || power; }
    // Adds the other's groups: a group flagged by either is to be written.
    PendingWrites& operator|=(const PendingWrites& other) {
        keys = keys || other.keys;
        settings = settings || other.settings;
        power = power || other.power;
        return *this;
    }
};

// What the macro steps read: the device macro list and the language table
// (macro name prefix, the no-function name). Both belong to the caller.
struct MacroContext {
    const DeviceMacroList& macros;
    const LanguageTable& language;
};

class DeviceProtocol {
public:
    // `link` answers which handle is open; `writer` carries the frames;
    // `steps` is the sensor's table, rebuilt by the caller on a sensor change.
    DeviceProtocol(const FeatureTransport& link, FrameWriter& writer, const DpiStepTable& steps);

    // Fills every area from `profile` as the send operations would build it,
    // sending nothing: macro slots first (so macro buttons are seeded in
    // the form an apply sends), then every group and the macro images.
    // Stale marks survive: a group whose frame failed is still not on the mouse.
    // The profile is not changed: its macro buttons are brought into their
    // device form by the caller's rule (edit::reconcileMacroButtons).
    void SeedDeviceImage(const ProfileSettings& profile, const MacroContext& macros);

    // Command 0x04 for each device button whose bytes changed, a frame gap in
    // place of each unchanged one. A write that sends no frame at all (this
    // one, SendMacros or a whole Apply) queues none of its gaps either: they
    // only space frames, and a comparison that found nothing to send (every
    // reconnect makes one) must not hold up the next change.
    void SendKeyAssignments(const ProfileSettings& profile);
    // Builds polling, lift-off, debounce, DPI levels, DPI colours and lighting;
    // sends the changed ones as 0x05, 0x06, 0x07, 0x09, 0x0A, 0x08.
    void SendSettings(const ProfileSettings& profile);
    // Command 0x0B when either power byte changed.
    void SendPowerSettings(const ProfileSettings& profile);
    // Rebuilds the image of each assigned macro. With `send`, the changed ones
    // go out as 0x0E packets, with one frame gap after each assigned macro.
    // With `send` but no handle open the images stay as they are, so the
    // macro is downloaded once the mouse is back.
    void SendMacros(bool send, const MacroContext& macros);
    // Status query on the writer thread; the reply arrives through the
    // writer's statusReply callback.
    void QueryStatus();
    // 0x0F 0xFF.
    void SendFactoryReset();

    // The apply operation: macro slots for `profile`, then the key, settings
    // and power groups whose pending flag is set or whose image holds a stale
    // area, then SendMacros with sending on. The keys go out in their device
    // form (each macro button with its slot's code, a button whose macro the
    // list lacks as no function), built on a copy: `profile` is not changed.
    // Clears the flags; returns writeHappened.
    bool Apply(const ProfileSettings& profile, PendingWrites& pending, const MacroContext& macros);

    // The writer reported that a frame tagged by this protocol failed: its
    // area is marked stale. Call on the user-interface thread.
    void handleSendFailure(FrameTag tag);

    // Set by every send operation that queued a changed frame.
    bool writeHappened() const { return writeHappened_; }
    void clearWriteHappened() { writeHappened_ = false; }

    const DeviceImage& image() const { return image_; }
    const MacroSlots& macroSlots() const { return macroSlots_; }

private:
    // One write: its gaps are held until it queues a frame; when the
    // outermost write ends, they go out if it sent anything, else nowhere.
    class WriteBatch {
    public:
        explicit WriteBatch(DeviceProtocol& protocol);
        ~WriteBatch();
        WriteBatch(const WriteBatch&) = delete;
        WriteBatch& operator=(const WriteBatch&) = delete;

    private:
        DeviceProtocol& protocol_;
    };

    bool linkOpen() const { return link_.activeLink() != LinkKind::None; }
    void queue(const FeatureReport& frame, ImageArea area);
    void gap();  // a frame gap of the current write
    void queueHeldGaps();
    void fillSettings(const ProfileSettings& profile, bool send);
    // Assigns the macro slots of `profile` and returns it with its macro
    // buttons in the form the mouse is given.
    ProfileSettings deviceForm(const ProfileSettings& profile, const MacroContext& macros);

    const FeatureTransport& link_;
    FrameWriter& writer_;
    const DpiStepTable& steps_;
    DeviceImage image_;
    MacroSlots macroSlots_;
    bool writeHappened_ = false;
    int batchDepth_ = 0;
    int heldGaps_ = 0;
    bool batchSent_ = false;
};

}  // namespace vantor
