// The host facades without a Java VM, and the saved-picture report.
#include "bridge/HostBridge.h"
#include "bridge/ZVAD.h"
#include "bridge/ZVSharers.h"
#include "bridge/ZVSpread.h"
#include "engine/services/Jni.h"
#include "engine/services/Settings.h"

#include "support/EngineHarness.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace {

// Records each host request as "class.method" in `asked`, so a test can tell a request that was
// made from one that never left native code.
class HostFacades : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The observer captures `this`, so TearDown has to replace it with an empty one before the
        // fixture and its `asked` vector are destroyed.
        HostBridge::setCallObserver([this](const std::string& cls, const std::string& method) {
            asked.push_back(cls + "." + method);
        });
    }
    void TearDown() override { HostBridge::setCallObserver({}); }

    testsupport::EngineHarness harness;
    std::vector<std::string> asked;
};

struct FacadeCall {
    const char* method;
    std::function<void()> call;
};

TEST_F(HostFacades, EveryFacadeAsksForItsHostMethodAndIsSkippedWithoutAVm)
{
    ASSERT_EQ(engine::JniHelper::getJavaVM(), nullptr);
    const FacadeCall table[] = {
        {"loadAD", [] { ZVAD::loadAD(); }},
        {"showAD", [] { ZVAD::showAD(true); }},
        {"removeAD", [] { ZVAD::removeAD(); }},
        {"loadChartBoost", [] { ZVSpread::loadChartBoost(); }},
        {"showMoreApp", [] { ZVSpread::showMoreApp(); }},
        {"saveToAlbumWithFile", [] { ZVSharers::saveToAlbumWithFile("/nowhere/1.png"); }},
        {"shareByEmailWithFile", [] { ZVSharers::shareByEmailWithFile("/nowhere/screen.png"); }},
        {"showPickPhotoWindow", [] { ZVSharers::showPickPhotoWindow(); }},
        {"showExitConfirmDlg", [] { ZVSharers::showExitConfirmDlg(); }},
    };
    for (const FacadeCall& entry : table) {
        // Clearing per row makes the comparison below exact: one request from this facade, with
        // nothing carried over from the row before.
        asked.clear();
        entry.call();
        EXPECT_EQ(asked, std::vector<std::string>{std::string("com/lanx/morva/template/ZVJni.") + entry.method});
    }
    EXPECT_FALSE(HostBridge::callStaticBool("canShare"));
}

TEST_F(HostFacades, NativeOnlyCallsReachNoHost)
{
    ZVAD::setADPostionUp();
    ZVAD::setADPostionDown();
    ZVSharers::shareToTwitterWithFile("x.png");
    ZVSharers::shareToFaceBookWithFile("x.png");
    ZVSharers::photoIsPickedWithPath("x.png");
    ZVSharers::photoIsPickedWithData("x", 1);
    // True here although the bridge's own "canShare" gives false without a VM; with `asked` still
    // empty, the answer came without a host request.
    EXPECT_TRUE(ZVSharers::canShare());
    EXPECT_TRUE(asked.empty());
}

struct SaveReport {
    int result;
    // Expected growth of "PICTURE" and also the expected number of log lines: 1 for a non-zero
    // result, negative ones included, and 0 for zero.
    int counted;
};

// GoogleTest finds this by argument-dependent lookup and prints it as the parameter's value in
// place of raw bytes.
void PrintTo(const SaveReport& report, std::ostream* out)
{
    *out << "result " << report.result;
}

// HostFacades already derives from Test, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class PictureDidSave : public HostFacades, public ::testing::WithParamInterface<SaveReport> {};

TEST_P(PictureDidSave, CountsOnlyANonZeroResultAndFlushes)
{
    engine::Settings* settings = engine::Settings::shared();
    settings->setIntegerForKey("PICTURE", 2);
    ASSERT_TRUE(settings->flush());

    ZVSharers::pictureDidSave(GetParam().result);
    // Reloading before the read makes the check depend on what was flushed, not on a value held in
    // memory.
    settings->reload();

    EXPECT_EQ(settings->getIntegerForKey("PICTURE", 0), 2 + GetParam().counted);
    int lines = 0;
    for (const auto& line : harness.logLines) lines += line == ">>>>>>pictureDidSave";
    EXPECT_EQ(lines, GetParam().counted);
    EXPECT_TRUE(asked.empty());
}

INSTANTIATE_TEST_SUITE_P(Results, PictureDidSave,
                         ::testing::Values(SaveReport{1, 1}, SaveReport{0, 0}, SaveReport{-1, 1}, SaveReport{7, 1}),
                         [](const auto& info) {
                             // Test names may not contain a minus sign, so -1 becomes "Minus1" and
                             // 7 stays "7".
                             const int result = info.param.result;
                             return (result < 0 ? "Minus" : "") + std::to_string(result < 0 ? -result : result);
                         });

TEST_F(HostFacades, FirstSavedPictureStartsTheCountAtOne)
{
    ZVSharers::pictureDidSave(1);
    engine::Settings::shared()->reload();
    EXPECT_EQ(engine::Settings::shared()->getIntegerForKey("PICTURE", 0), 1);
}

} // namespace
