// The uhid mouse's side of /dev/uhid, with a socket pair per device standing
// in for the kernel: what it creates, what it answers on which interface, the
// input reports it sends and the devices it destroys on an unplug.
#include "tools/uhid-mouse/uhid_mouse.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <map>

#include "device/mouse_ids.h"
#include "sim/demo_control.h"
#include "sim/test_frames.h"

namespace vantor::uhid {
namespace {

// The kernel's end of each device the mouse creates, by interface name.
class FakeKernel {
public:
    ~FakeKernel() {
        for (const auto& [name, end] : kernel_)
            ::close(end);
    }

    UhidMouse::DeviceFactory factory() {
        return [this](const UhidInterface& interface, std::string& error) {
            int ends[2];
            if (::socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, ends) != 0)
                return std::unique_ptr<UhidDevice>();
            if (kernel_.count(interface.name))
                ::close(kernel_[interface.name]);
            kernel_[interface.name] = ends[1];
            device_[interface.name] = ends[0];
            return UhidDevice::createOn(ends[0], interface, error);
        };
    }

    // The next event the mouse wrote to `name`; type 0xFF when none came
    // within a second, 0xFE when the mouse closed the device.
    uhid_event next(const std::string& name) {
        uhid_event event{};
        event.type = 0xFF;
        pollfd fd{kernel_.at(name), POLLIN, 0};
        if (::poll(&fd, 1, 1000) == 1) {
            const ssize_t n = ::read(fd.fd, &event, sizeof event);
            if (n == 0)
                event.type = 0xFE;
        }
        return event;
    }

    // Sends an event to the mouse and lets it answer.
    void send(UhidMouse& mouse, const std::string& name, const uhid_event& event) {
        ASSERT_EQ(::write(kernel_.at(name), &event, sizeof event),
                  static_cast<ssize_t>(sizeof event));
        mouse.handle(device_.at(name));
    }

private:
    std::map<std::string, int> kernel_;
    std::map<std::string, int> device_;
};

uhid_event setReport(std::uint32_t id, const FeatureReport& frame) {
    uhid_event e{};
    e.type = UHID_SET_REPORT;
    e.u.set_report.id = id;
    e.u.set_report.rnum = frame[0];
    e.u.set_report.rtype = UHID_FEATURE_REPORT;
    e.u.set_report.size = static_cast<std::uint16_t>(frame.size());
    std::copy(frame.begin(), frame.end(), e.u.set_report.data);
    return e;
}

uhid_event getReport(std::uint32_t id, std::uint8_t reportId) {
    uhid_event e{};
    e.type = UHID_GET_REPORT;
    e.u.get_report.id = id;
    e.u.get_report.rnum = reportId;
    e.u.get_report.rtype = UHID_FEATURE_REPORT;
    return e;
}

class UhidMouseTest : public ::testing::Test {
protected:
    UhidMouseTest() : log_(std::tmpfile()), mouse_(Layout::Split, log_, kernel_.factory()) {}
    ~UhidMouseTest() override { std::fclose(log_); }

    std::FILE* log_;
    FakeKernel kernel_;
    UhidMouse mouse_;
};

TEST_F(UhidMouseTest, AnswersFeatureReportsOnTheMouseFeatureInterfaceOnly) {
    std::string error;
    ASSERT_TRUE(mouse_.addForeignDecoy("first", error)) << error;
    mouse_.backend().plug(LinkKind::Cable);
    for (const char* name : {"foreign/first", "cable/input", "cable/feature"}) {
        const uhid_event created = kernel_.next(name);
        ASSERT_EQ(created.type, UHID_CREATE2) << name;
        EXPECT_EQ(created.u.create2.bus, BUS_USB);
    }

    const FeatureReport query = test::frame(0x20, 1, {});
    kernel_.send(mouse_, "cable/feature", setReport(7, query));
    uhid_event reply = kernel_.next("cable/feature");
    ASSERT_EQ(reply.type, UHID_SET_REPORT_REPLY);
    EXPECT_EQ(reply.u.set_report_reply.id, 7u);
    EXPECT_EQ(reply.u.set_report_reply.err, 0);

    kernel_.send(mouse_, "cable/feature", getReport(8, 0x0C));
    reply = kernel_.next("cable/feature");
    ASSERT_EQ(reply.type, UHID_GET_REPORT_REPLY);
    EXPECT_EQ(reply.u.get_report_reply.id, 8u);
    EXPECT_EQ(reply.u.get_report_reply.err, 0);
    ASSERT_EQ(reply.u.get_report_reply.size, kFeatureReportSize);
    EXPECT_EQ(reply.u.get_report_reply.data[0], 0x0C);
    EXPECT_EQ(reply.u.get_report_reply.data[2], 0x20);  // the status query's echo

    // The same frame on another vendor's device or on the input interface is
    // refused and never reaches the firmware.
    const auto framesBefore = mouse_.mouse().snapshot().framesReceived;
    for (const char* name : {"foreign/first", "cable/input"}) {
        kernel_.send(mouse_, name, setReport(9, test::frame(0x20, 2, {})));
        reply = kernel_.next(name);
        ASSERT_EQ(reply.type, UHID_SET_REPORT_REPLY) << name;
        EXPECT_EQ(reply.u.set_report_reply.err, EIO) << name;
        kernel_.send(mouse_, name, getReport(10, 0x0C));
        reply = kernel_.next(name);
        ASSERT_EQ(reply.type, UHID_GET_REPORT_REPLY) << name;
        EXPECT_EQ(reply.u.get_report_reply.err, EIO) << name;
    }
    EXPECT_EQ(mouse_.mouse().snapshot().framesReceived, framesBefore);
}

TEST_F(UhidMouseTest, SendsButtonReportsOnTheInputInterfaceAndDestroysAnUnpluggedProduct) {
    std::string error;
    mouse_.backend().plug(LinkKind::Cable);
    mouse_.backend().plug(LinkKind::Receiver);
    for (const char* name : {"cable/input", "cable/feature", "receiver/input", "receiver/feature"})
        ASSERT_EQ(kernel_.next(name).type, UHID_CREATE2) << name;

    sim::DemoControl control(mouse_.backend());
    ASSERT_EQ(control.run("press dpi").rfind("ok", 0), 0u);
    mouse_.forwardInput();
    const uhid_event input = kernel_.next("cable/input");
    ASSERT_EQ(input.type, UHID_INPUT2);
    ASSERT_EQ(input.u.input2.size, kFeatureReportSize);
    EXPECT_EQ(input.u.input2.data[0], 0x05);
    EXPECT_EQ(input.u.input2.data[1], 0x06);

    // Unplugging the cable destroys its two devices and no other.
    ASSERT_EQ(control.run("unplug cable").rfind("ok", 0), 0u);
    for (const char* name : {"cable/input", "cable/feature"}) {
        EXPECT_EQ(kernel_.next(name).type, UHID_DESTROY) << name;
        EXPECT_EQ(kernel_.next(name).type, 0xFE) << name;
    }
    EXPECT_EQ(mouse_.fds().size(), 2u);
    // The next press goes out on the receiver.
    ASSERT_EQ(control.run("press polling").rfind("ok", 0), 0u);
    mouse_.forwardInput();
    EXPECT_EQ(kernel_.next("receiver/input").type, UHID_INPUT2);
}

}  // namespace
}  // namespace vantor::uhid
