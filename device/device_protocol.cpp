/*
 * Turns a profile into write frames, queuing only groups whose bytes differ from the device image
 * or whose area is stale. Each send operation builds its bytes, commits them with
 * DeviceImage::update and queues a frame tagged with the area. A refused frame, or a later failure
 * reported through handleSendFailure, marks that area stale, so the next Apply sends it again.
 * Frame gaps are counted by WriteBatch and go out only in front of a queued frame, or when the
 * outermost batch ends after a frame was queued. deviceForm must run before keys or macros are
 * built, because it sets macroSlots_.
 */
#include "device/device_protocol.h"

#include "device/setting_groups.h"
#include "device/write_frame.h"

namespace vantor {

namespace {

// Views an array or a single byte as a span; the byte overload views the caller's variable, which
// must outlive the span.
template <std::size_t N>
std::span<const std::uint8_t> bytes(const std::array<std::uint8_t, N>& a) {
    return a;
}
std::span<const std::uint8_t> bytes(const std::uint8_t& b) {
    return {&b, 1};
}

}  // namespace

DeviceProtocol::DeviceProtocol(const FeatureTransport& link, FrameWriter& writer,
                               const DpiStepTable& steps)
    : link_(link), writer_(writer), steps_(steps) {}

// Batches nest by depth; only the outermost destructor flushes or drops the gaps. Inside Apply,
// the inner batches of SendKeyAssignments and SendMacros therefore leave their gaps to Apply's
// batch.
DeviceProtocol::WriteBatch::WriteBatch(DeviceProtocol& protocol) : protocol_(protocol) {
    ++protocol_.batchDepth_;
}

DeviceProtocol::WriteBatch::~WriteBatch() {
    if (--protocol_.batchDepth_ > 0)
        return;
    // Example: if only button 2 of seven changed, the gaps of buttons 0 and 1 go out before its
    // frame, and those of buttons 3 to 6 go out here. If no button changed, all seven are dropped.
    if (protocol_.batchSent_)
        protocol_.queueHeldGaps();
    protocol_.heldGaps_ = 0;
    protocol_.batchSent_ = false;
}

void DeviceProtocol::gap() {
    ++heldGaps_;
}

void DeviceProtocol::queueHeldGaps() {
    for (; heldGaps_ > 0; --heldGaps_)
        writer_.queueWait();
}

void DeviceProtocol::queue(const FeatureReport& frame, ImageArea area) {
    // The gaps before this frame keep their place in front of it.
    queueHeldGaps();
    batchSent_ = true;
    // A writer that is shutting down refuses the frame: it will not reach the
    // mouse, so the area must not claim it did.
    if (!writer_.queueFrame(frame, static_cast<FrameTag>(area)))
        image_.markStale(area);
    writeHappened_ = true;
}

void DeviceProtocol::handleSendFailure(FrameTag tag) {
    // Tags outside the area range, such as kNoFrameTag, mark nothing.
    if (tag >= 0 && tag < static_cast<FrameTag>(kImageAreaCount))
        image_.markStale(static_cast<ImageArea>(tag));
}

// No link check: seeding only fills the image. With send off, SendMacros calls no gap(), so
// nothing reaches the writer.
void DeviceProtocol::SeedDeviceImage(const ProfileSettings& stored, const MacroContext& macros) {
    // Macro buttons first take their device form, as every apply gives them
    // before it builds the key bytes.
    const ProfileSettings profile = deviceForm(stored, macros);
    const KeyBytes keys = buildKeyBytes(profile);
    for (int j = 0; j < kButtonCount; ++j)
        image_.seed(keyArea(j), std::span(keys).subspan(static_cast<std::size_t>(j) * 3, 3));
    fillSettings(profile, false);
    image_.seed(ImageArea::Power, bytes(buildPowerPayload(profile)));
    SendMacros(false, macros);
}

void DeviceProtocol::SendKeyAssignments(const ProfileSettings& profile) {
    if (!linkOpen())
        return;
    const WriteBatch batch(*this);
    const KeyBytes keys = buildKeyBytes(profile);
    for (int j = 0; j < kButtonCount; ++j) {
        const auto triple = std::span(keys).subspan(static_cast<std::size_t>(j) * 3, 3);
        if (image_.update(keyArea(j), triple)) {
            // The button index followed by its three key bytes.
            const std::array<std::uint8_t, proto::kKeyAssignmentPayload> payload = {
                static_cast<std::uint8_t>(j), triple[0], triple[1], triple[2]};
            queue(makeWriteFrame(proto::kCmdKeyAssignment, payload), keyArea(j));
        } else {
            gap();  // the mouse gets its gap per button, sent or not
        }
    }
}

// Builds the six settings groups in their build order and commits them to the
// image; with `send`, queues the changed ones in the send order. Seeding runs
// it with `send` off and keeps any stale marks.
void DeviceProtocol::fillSettings(const ProfileSettings& profile, bool send) {
    const std::uint8_t polling = buildPollingByte(profile);
    const std::uint8_t liftOff = buildLiftOffByte(profile);
    const std::uint8_t debounce = buildDebounceByte(profile);
    const DpiLevelsPayload dpi = buildDpiLevelsPayload(profile.dpi, steps_);
    const DpiColoursPayload colours = buildDpiColoursPayload(profile.dpi);
    const LightingArea lighting = buildLightingArea(profile.lighting1);

    struct Group {
        ImageArea area;
        std::span<const std::uint8_t> bytes;
        bool changed = false;
    };
    // The spans point at the locals above, which stay alive until the function returns.
    Group groups[] = {
        {ImageArea::Polling, bytes(polling)},    {ImageArea::LiftOff, bytes(liftOff)},
        {ImageArea::Debounce, bytes(debounce)},  {ImageArea::DpiLevels, bytes(dpi)},
        {ImageArea::DpiColours, bytes(colours)}, {ImageArea::Lighting, bytes(lighting)}};
    for (Group& g : groups) {
        if (send)
            g.changed = image_.update(g.area, g.bytes);
        else
            image_.seed(g.area, g.bytes);
    }
    if (!send)
        return;
    // The send order differs from the build order: DPI levels, DPI colours, polling, lift-off,
    // debounce, then lighting.
    const auto& [gPolling, gLiftOff, gDebounce, gDpi, gColours, gLighting] = groups;
    if (gDpi.changed)
        queue(makeWriteFrame(proto::kCmdDpiLevels, dpi), ImageArea::DpiLevels);
    if (gColours.changed)
        queue(makeWriteFrame(proto::kCmdDpiColours, colours), ImageArea::DpiColours);
    if (gPolling.changed)
        queue(makeWriteFrame(proto::kCmdPollingRate, bytes(polling)), ImageArea::Polling);
    if (gLiftOff.changed) {
        // Lift-off goes out as its byte followed by a zero byte.
        const std::array<std::uint8_t, proto::kLiftOffPayload> payload = {liftOff, 0};
        queue(makeWriteFrame(proto::kCmdLiftOff, payload), ImageArea::LiftOff);
    }
    if (gDebounce.changed)
        queue(makeWriteFrame(proto::kCmdDebounce, bytes(debounce)), ImageArea::Debounce);
    if (gLighting.changed)  // bytes 6-30 are the image area: L, the block, zeros
        queue(makeWriteFrame(proto::kCmdLighting, std::span(lighting).subspan(1, lighting[0])),
              ImageArea::Lighting);
}

void DeviceProtocol::SendSettings(const ProfileSettings& profile) {
    if (!linkOpen())
        return;
    fillSettings(profile, true);
}

void DeviceProtocol::SendPowerSettings(const ProfileSettings& profile) {
    if (!linkOpen())
        return;
    const PowerPayload power = buildPowerPayload(profile);
    if (image_.update(ImageArea::Power, power))
        queue(makeWriteFrame(proto::kCmdPower, power), ImageArea::Power);
}

ProfileSettings DeviceProtocol::deviceForm(const ProfileSettings& profile,
                                           const MacroContext& macros) {
    // Works on a copy, so the caller's profile is untouched; the slot assignment is kept in
    // macroSlots_ for SendMacros.
    ProfileSettings sent = profile;
    macroSlots_ = AssignMacroSlots(sent, macros.macros, macros.language);
    return sent;
}

void DeviceProtocol::SendMacros(bool send, const MacroContext& macros) {
    const bool open = linkOpen();
    // With send off, for seeding, the loop runs whether or not a handle is open.
    if (send && !open)
        return;  // nothing can be sent: keep the images for when the mouse is back
    const WriteBatch batch(*this);
    // Walks only the entries present in both the slot list and the macro list.
    const std::size_t n = std::min(macroSlots_.size(), macros.macros.size());
    for (std::size_t j = 0; j < n; ++j) {
        const int slot = macroSlots_[j];
        // Unassigned, out-of-range or null entries are skipped and get no gap.
        if (slot < 0 || slot >= proto::kMacroSlotCount || macros.macros[j] == nullptr)
            continue;
        const MacroImage image = buildMacroImage(slot, *macros.macros[j]);
        const ImageArea area = macroArea(slot);
        if (!send) {
            image_.seed(area, image);
            continue;
        }
        // Every packet carries the same area tag, so a failure of any one of them marks the whole
        // macro stale.
        if (image_.update(area, image))
            for (const FeatureReport& packet : buildMacroPackets(image))
                queue(packet, area);
        gap();  // after every assigned macro, sent or not
    }
}

void DeviceProtocol::QueryStatus() {
    if (linkOpen())
        writer_.queueStatusQuery();
}

void DeviceProtocol::SendFactoryReset() {
    if (!linkOpen())
        return;
    const std::array<std::uint8_t, proto::kFactoryResetPayload> payload = {
        proto::kFactoryResetValue};
    // Bypasses queue(): it is tagged kNoFrameTag, leaves writeHappened_ unset and flushes no held
    // gaps.
    writer_.queueFrame(makeWriteFrame(proto::kCmdFactoryReset, payload), kNoFrameTag);
}

bool DeviceProtocol::Apply(const ProfileSettings& stored, PendingWrites& pending,
                           const MacroContext& macros) {
    clearWriteHappened();
    // One batch spans every group, so gaps from unchanged keys or macros are dropped only if the
    // whole apply queues nothing.
    const WriteBatch batch(*this);
    const ProfileSettings profile = deviceForm(stored, macros);
    if (pending.keys || image_.anyStale(ImageArea::Key0, ImageArea::Key6))
        SendKeyAssignments(profile);
    // The range covers all six settings areas in enum order, from DpiLevels through Lighting.
    if (pending.settings || image_.anyStale(ImageArea::DpiLevels, ImageArea::Lighting))
        SendSettings(profile);
    if (pending.power || image_.isStale(ImageArea::Power))
        SendPowerSettings(profile);
    pending = PendingWrites{};
    // Macros are compared on every apply, whatever the pending flags say.
    SendMacros(true, macros);
    return writeHappened_;
}

}  // namespace vantor
