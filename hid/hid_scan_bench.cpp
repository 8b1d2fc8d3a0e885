// A full scan over 100 collections of a sysfs tree: the enumeration, the
// descriptor parses and the probes of the mouse's collections.
#include <benchmark/benchmark.h>

#include <fstream>
#include <vector>

#include "device/link/device_link.h"
#include "hid/hidapi_backend.h"
#include "tests/support/temp_dir.h"

namespace vantor {
namespace {

using test::TempDir;

void writeNode(const std::filesystem::path& root, int n, const std::string& hidId) {
    // Two vendor collections per node: a 33-byte input and a 33-byte feature report.
    static const std::vector<unsigned char> kDescriptor = {
        0x06, 0x00, 0xFF, 0x09, 0x01, 0xA1, 0x01, 0x85, 0x05, 0x75, 0x08,
        0x95, 0x20, 0x81, 0x02, 0xC0, 0x06, 0x00, 0xFF, 0x09, 0x02, 0xA1,
        0x01, 0x85, 0x0C, 0x75, 0x08, 0x95, 0x20, 0xB1, 0x02, 0xC0};
    const auto dir = root / "class" / "hidraw" / ("hidraw" + std::to_string(n)) / "device";
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "uevent") << "HID_ID=" << hidId << "\n";
    std::ofstream(dir / "report_descriptor", std::ios::binary)
        .write(reinterpret_cast<const char*>(kDescriptor.data()),
               static_cast<std::streamsize>(kDescriptor.size()));
}

void BM_ScanHundredInterfaces(benchmark::State& state) {
    TempDir dir;
    const auto sys = dir.path() / "sys";
    for (int n = 0; n < 49; ++n)
        writeNode(sys, n, "0003:0000046D:0000C52B");
    writeNode(sys, 49, "0003:0000248A:00005B2E");  // the mouse by cable, node absent in dev
    HidapiBackend backend(sys, dir.path() / "dev");
    DeviceLink link(backend, nullptr);
    for (auto _ : state) {
        benchmark::DoNotOptimize(link.ScanDevices());
    }
}
BENCHMARK(BM_ScanHundredInterfaces)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace vantor
