// The delayed save (configuration and five profiles) runs on the user-interface
// thread ten seconds after the last change. Each file actually written costs a
// sync to the disk, so the save is measured in three cases: every file changed,
// the usual single change (one profile), and nothing changed; each on the disk
// (a folder under the build tree) and on a memory file system (/dev/shm), which
// shows the program's own share without the disk's sync. Start-up load and the
// text of one profile are measured beside it.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "model/profile_test_support.h"
#include "model/settings_model.h"
#include "model/text_settings.h"
#include "tests/support/temp_dir.h"

namespace vantor {
namespace {

// A scratch folder inside the given parent, removed afterwards.
class ScratchDir {
public:
    explicit ScratchDir(const std::filesystem::path& parent) {
        std::string tmpl = (parent / "vantor-bench-XXXXXX").string();
        if (::mkdtemp(tmpl.data()) == nullptr)
            std::abort();
        path_ = tmpl;
    }
    ~ScratchDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

std::filesystem::path parentFor(int onDisk) {
    return onDisk ? std::filesystem::current_path() : std::filesystem::path("/dev/shm");
}

SettingsModel loadedModel(const std::filesystem::path& dir) {
    SettingsModel model;
    loadAppConfig(model, test::testLanguage(), dir);
    test::RandomProfiles random(3);
    for (auto& p : model.store.profiles)
        p = random.profile();
    saveSettings(model);
    return model;
}

// range(0): 1 = disk, 0 = memory; range(1): files changed before each save
// (6 = configuration and all profiles, 1 = one profile, 0 = none).
void BM_DelayedSave(benchmark::State& state) {
    ScratchDir dir(parentFor(static_cast<int>(state.range(0))));
    SettingsModel model = loadedModel(dir.path());
    const auto changed = state.range(1);
    int round = 0;
    for (auto _ : state) {
        ++round;
        if (changed >= 1)
            setTextInt(model.store.profiles[0], TextSetting::PowerDownTime, round);
        if (changed >= 6) {
            for (std::size_t n = 1; n < kProfileCount; ++n)
                setTextInt(model.store.profiles[n], TextSetting::PowerDownTime, round);
            model.store.currentProfile = round % kProfileCount;
        }
        if (!saveSettings(model))
            state.SkipWithError("save failed");
    }
}
BENCHMARK(BM_DelayedSave)
    ->ArgNames({"disk", "changed"})
    ->ArgsProduct({{1, 0}, {6, 1, 0}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void BM_FormatOneProfile(benchmark::State& state) {
    test::RandomProfiles random(4);
    const ProfileSettings profile = random.profile();
    for (auto _ : state)
        benchmark::DoNotOptimize(formatProfile(profile));
}
BENCHMARK(BM_FormatOneProfile)->Unit(benchmark::kMicrosecond);

void BM_StartUpLoad(benchmark::State& state) {
    ScratchDir dir(parentFor(0));
    loadedModel(dir.path());
    const LanguageTable language = test::testLanguage();
    for (auto _ : state) {
        SettingsModel model;
        benchmark::DoNotOptimize(loadAppConfig(model, language, dir.path()));
    }
}
BENCHMARK(BM_StartUpLoad)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace vantor
