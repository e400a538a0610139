/*
 * Makes one write of a recording fail partway and checks that it throws, that the file already at
 * that path keeps its text and that nothing else is left in the folder. The same recorder must
 * then write all 200 frames once the limit is lifted.
 */
#include "App/InputRecorder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include "TestFiles.h"

namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

// A file size limit stands in for a full disk: the recording is cut short as it would be there.
TEST(InputRecorder, ARecordingThatCannotBeWrittenWholeLeavesTheOlderOneAsItWas) {
    const fs::path dir = Tests::FreshTestDir("tendril-recorder");
    const fs::path path = dir / "run.json";
    const std::string older = R"({"frames":[0.0166666675],"events":[]})";
    std::ofstream(path) << older;
    App::InputRecorder recorder;
    for (int i = 0; i < 200; ++i) {
        recorder.Frame(1.0f / 60.0f);
    }

    // By default this signal ends the process at the first write past the limit. Ignored, the
    // write fails with EFBIG instead, which is the "File too large" expected below.
    const auto previousSignal = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &limit), 0);
    // Only the soft limit drops, so it can be raised again for the second write. 200 lengths of
    // about ten characters need some 2000 bytes, far over 512.
    const rlimit full{512, limit.rlim_max};
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &full), 0);
    try {
        recorder.Write(path.string());
        ADD_FAILURE() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_THAT(e.what(), HasSubstr("cannot write the recording " + path.string() + ": File too large"));
    }
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
    std::signal(SIGXFSZ, previousSignal);

    EXPECT_EQ(Tests::FileText(path), older);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1) << "no piece left";
    recorder.Write(path.string());
    EXPECT_EQ(App::InputScript::Load(path.string()).Frames().size(), 200u);
    fs::remove_all(dir);
}

}  // namespace
