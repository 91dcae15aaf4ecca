/*
 * Drives Form1 through Load, Tick and Click against a FakeHost and FakeWindow that share one call
 * log, checking the exact calls and their order. It covers start-up, the timer's automatic launch
 * and exit, and each button. Menu writes auto.ini under D:\Disc only when settings are given, so
 * the empty case runs on every default. The expected values show those defaults: launch on tick 5
 * opening index.html, end on tick 50, and title size 56.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "fake_host.h"
#include "fake_window.h"
#include "settings/launch_buttons.h"
#include "window/form1.h"

namespace discmenu {
namespace {

using testing::FakeHost;
using testing::FakeWindow;

// A menu started from D:\Disc with the given settings (none when empty).
struct Menu {
    explicit Menu(const std::string& settings = "")
    {
        host.programDirectory = "D:\\Disc";
        // With no settings there is no auto.ini at all, so every value falls back to its default.
        if (!settings.empty()) host.files["D:\\Disc\\auto.ini"] = "[parametres]\r\n" + settings;
    }
    FakeHost host;
    FakeWindow window{host.calls};
    Form1 form{host, window};

    std::vector<std::string> TakeCalls() { return std::exchange(host.calls, {}); }
    // The ticks on which something other than nothing happened, as "tick: call".
    std::vector<std::string> RunTicks(int count)
    {
        std::vector<std::string> seen;
        // The loop stops once the timer has stopped or the host has ended, just as the front end
        // would raise no more ticks.
        for (int tick = 1; tick <= count && window.timerRuns && !host.ended; ++tick) {
            form.Tick();
            // Each call is tagged with its tick, for example "5: OpenDocument ...", so a test sees
            // when it happened.
            for (const std::string& call : TakeCalls()) seen.push_back(std::to_string(tick) + ": " + call);
        }
        return seen;
    }
};

TEST(StartupTest, WithoutSettingsOnlyQuitterRemains)
{
    Menu menu;
    menu.form.Load();
    // The expected order is: metrics, title, picture, each launch button captioned and then hidden
    // because its caption is empty, metrics again, the layout's title size, and then events are
    // pumped. Command3 (quit) is never touched.
    const std::vector<std::string> expected = {
        "ScreenMetrics",
        "SetCaption Label4 Mes Photos",
        "SetFontSize Label4",
        "LoadPictureFile D:\\Disc\\pelorine.bmp",
        "SetPicture",
        "SetCaption Command1 ", "DisableAndHide Command1",
        "SetCaption Command2 ", "DisableAndHide Command2",
        "SetCaption Command4 ", "DisableAndHide Command4",
        "SetCaption Command5 ", "DisableAndHide Command5",
        "ScreenMetrics",
        "SetFontSize Label4",
        "PumpEvents",
    };
    EXPECT_EQ(menu.host.calls, expected);
    // The title size is set twice, once from the settings and once by the layout pass; with the
    // host's default metrics both are 56.
    EXPECT_EQ(menu.window.fontSizes, (std::vector<float>{56, 56}));
}

TEST(StartupTest, TitleSizeIsScaledForTheDisplay)
{
    Menu menu("taille police=40\n");
    // 12 twips per pixel on a 1024×768 screen. The title size 40 scales to 40·12/15 = 32, and the
    // 640-pixel design width becomes 640·12 = 7680 twips.
    menu.host.metrics = {12, 12, 1024 * 12, 768 * 12};
    menu.form.Load();
    EXPECT_EQ(menu.window.fontSizes, (std::vector<float>{40, 32}));
    EXPECT_EQ(menu.window.Geometry(ControlId::Form1, Property::Width), 7680);
}

TEST(StartupTest, SoundIsStartedBeforeEventsArePumped)
{
    Menu menu("son=accueil.wav\n");
    menu.form.Load();
    const auto& calls = menu.host.calls;
    ASSERT_GE(calls.size(), 2u);
    // The sound is started asynchronously, as the call just before events are pumped.
    EXPECT_EQ(calls[calls.size() - 2], "PlaySoundAsync D:\\Disc\\accueil.wav 1");
    EXPECT_EQ(calls.back(), "PumpEvents");
}

TEST(StartupTest, OnlyTheEmptyCaptionHides)
{
    // A caption of three spaces is not empty, so Command1 stays visible. cmdexe2 captions
    // Command5. Command2 and Command4 have no caption key and are hidden.
    Menu menu("cmdfich1=\"   \"\ncmdexe2=Lancer\n");
    menu.form.Load();
    EXPECT_EQ(menu.window.hidden, (std::set<ControlId>{ControlId::Command2, ControlId::Command4}));
    EXPECT_EQ(menu.window.captions[ControlId::Command1], "   ");
    EXPECT_EQ(menu.window.captions[ControlId::Command5], "Lancer");
}

TEST(StartupTest, EmptyTitleHidesNothing)
{
    // An empty title only empties Label4; all four buttons are captioned, so none is hidden.
    Menu menu("titre=\ncmdfich1=Voir\ncmdfich2=Voir\ncmdexe1=Voir\ncmdexe2=Voir\n");
    menu.form.Load();
    EXPECT_EQ(menu.window.captions[ControlId::Label4], "");
    EXPECT_TRUE(menu.window.hidden.empty());
}

TEST(StartupTest, MissingPictureStopsBeforeAnyCaption)
{
    Menu menu("son=a.wav\ncmdfich1=Voir\ntimer auto=40000\n");
    menu.host.failPicture = true;
    EXPECT_THROW(menu.form.Load(), HostError);
    const auto& calls = menu.host.calls;
    EXPECT_EQ(calls.back(), "LoadPictureFile D:\\Disc\\pelorine.bmp"); // names the picture, not the delay
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "PumpEvents"), 0);
}

TEST(StartupTest, TimerOverflowStopsAfterTheCaptions)
{
    // With the picture loaded, the delay 40000 (above 32767) fails after the captions and button
    // hiding but before any geometry is applied. Command5 is hidden last because cmdexe2 is
    // absent.
    Menu menu("son=a.wav\ncmdfich1=Voir\ntimer auto=40000\n");
    EXPECT_THROW(menu.form.Load(), HostError);
    EXPECT_EQ(menu.window.captions[ControlId::Command1], "Voir");
    EXPECT_FALSE(menu.window.geometry.count({ControlId::Form1, Property::Width}));
    EXPECT_EQ(menu.host.calls.back(), "DisableAndHide Command5");
}

TEST(TimerTest, LaunchesAndEndsOnTheirTicks)
{
    // Each case gives the settings and the ticks on which something happened. Half-values of
    // "arret auto" round to the even tick: 7.5 → 8, 30.5 → 30, 31.5 → 32.
    const struct {
        const char* settings;
        std::vector<std::string> expected;
    } cases[] = {
        {"", {"5: OpenDocument window null D:\\Disc\\index.html null D:\\Disc\\ 1", "50: EndProgram"}},
        {"timer auto=2\narret auto=7.5\n",
         {"2: OpenDocument window null D:\\Disc\\index.html null D:\\Disc\\ 1", "8: EndProgram"}},
        {"timer auto=2\nautoexe=go.exe\narret auto=30.5\n", {"2: StartProgram D:\\Disc\\go.exe 1", "30: EndProgram"}},
        {"timer auto=25\narret auto=31.5\n",
         {"25: OpenDocument window null D:\\Disc\\index.html null D:\\Disc\\ 1", "32: EndProgram"}},
    };
    for (const auto& c : cases) {
        Menu menu(c.settings);
        menu.form.Load();
        menu.TakeCalls();
        // Sixty ticks go past the default exit on tick 50.
        EXPECT_EQ(menu.RunTicks(60), c.expected) << c.settings;
        EXPECT_EQ(menu.form.Sequence(menu.window.timerRuns, menu.host.ended > 0), AutoSequence::Ended);
    }
}

TEST(TimerTest, MissingAutomaticProgramEndsTheRun)
{
    Menu menu("timer auto=2\nautoexe=absent.exe\n");
    menu.form.Load();
    menu.host.failStart = true;
    // The first tick does nothing because the launch is on tick 2; the second tick starts the
    // program, and its failure throws out of Tick.
    menu.form.Tick();
    EXPECT_THROW(menu.form.Tick(), HostError);
}

TEST(ButtonsTest, EachButtonDoesItsOwnThing)
{
    // Each launch button opens or starts its target and then stops the timer. OpenDocument
    // receives the window, a null verb, the path, null parameters, the directory and show mode 1.
    // Command3 ends the program.
    const struct {
        ControlId button;
        std::vector<std::string> expected;
    } cases[] = {
        {ControlId::Command1, {"OpenDocument window null D:\\Disc\\un.html null D:\\Disc\\ 1", "StopTimer"}},
        {ControlId::Command2, {"OpenDocument window null D:\\Disc\\deux.html null D:\\Disc\\ 1", "StopTimer"}},
        {ControlId::Command4, {"StartProgram D:\\Disc\\un.exe 1", "StopTimer"}},
        {ControlId::Command5, {"StartProgram D:\\Disc\\deux.exe 1", "StopTimer"}},
        {ControlId::Command3, {"EndProgram"}},
        {ControlId::Label4, {}}, // the labels have no handler
    };
    for (const auto& c : cases) {
        // No caption keys are given, so the four buttons are hidden, yet Click on Form1 still
        // launches their targets.
        Menu menu("fichier1=un.html\nfichier2=deux.html\nexe1=un.exe\nexe2=deux.exe\n");
        menu.form.Load();
        menu.TakeCalls();
        menu.form.Click(c.button);
        EXPECT_EQ(menu.TakeCalls(), c.expected) << testing::NameOf(c.button);
    }
}

// Each row of the launch button table, read, shown and pressed: its caption key names the
// button, its target key what it opens or starts.
TEST(ButtonsTest, EveryRowOfTheTableIsReadShownAndLaunched)
{
    // Every row gets the caption "Bouton <target key>" and the target "cible-<target key>", so
    // every button is shown and every target is distinct.
    std::string settings;
    for (const LaunchButton& b : kLaunchButtons)
        settings += std::string(b.CaptionKey) + "=Bouton " + std::string(b.TargetKey) + "\n" + std::string(b.TargetKey) +
                    "=cible-" + std::string(b.TargetKey) + "\n";
    Menu menu(settings);
    menu.form.Load();
    EXPECT_TRUE(menu.window.hidden.empty());
    for (const LaunchButton& b : kLaunchButtons) {
        const std::string target = "D:\\Disc\\cible-" + std::string(b.TargetKey);
        EXPECT_EQ(menu.window.captions[b.Button], "Bouton " + std::string(b.TargetKey));
        menu.TakeCalls();
        menu.form.Click(b.Button);
        // Document rows go through OpenDocument and program rows through StartProgram.
        const std::string launch = b.Kind == LaunchKind::Document
                                       ? "OpenDocument window null " + target + " null D:\\Disc\\ 1"
                                       : "StartProgram " + target + " 1";
        EXPECT_EQ(menu.TakeCalls(), (std::vector<std::string>{launch, "StopTimer"})) << b.TargetKey;
    }
}

// Without their keys the targets fall back to the table's defaults; a caption read with
// nothing in it hides its button.
TEST(ButtonsTest, TheTableGivesTheDefaults)
{
    Menu menu;
    menu.form.Load();
    for (const LaunchButton& b : kLaunchButtons) {
        EXPECT_EQ(menu.form.State().*b.Target, "D:\\Disc\\" + std::string(b.TargetDefault)) << b.TargetKey;
        EXPECT_TRUE(menu.window.hidden.count(b.Button)) << b.CaptionKey;
    }
    // The quit button has no row in the launch table.
    EXPECT_EQ(FindLaunchButton(ControlId::Command3), nullptr);
}

TEST(ButtonsTest, LaunchButtonCancelsTheAutomaticSequence)
{
    for (int pressedOnTick : {1, 3}) { // before the launch, and between launch and exit
        Menu menu("timer auto=2\narret auto=7\ncmdfich1=Voir\n");
        menu.form.Load();
        menu.RunTicks(pressedOnTick);
        menu.form.Click(ControlId::Command1);
        // The click stops the timer, so the sequence reports Stopped.
        EXPECT_EQ(menu.form.Sequence(menu.window.timerRuns, false), AutoSequence::Stopped);
        // The front end raises no tick once stopped, so nothing more can happen.
        EXPECT_TRUE(menu.RunTicks(60).empty());
        EXPECT_EQ(menu.host.ended, 0);
    }
}

TEST(ButtonsTest, ProgramThatCannotStartLeavesTheTimerAlone)
{
    Menu menu("cmdexe2=Lancer\n"); // exe2 defaults to index.html, not a program
    menu.form.Load();
    menu.host.failStart = true;
    menu.TakeCalls();
    // StartProgram throws before StopTimer can be called, so the log holds only the attempt and
    // the timer keeps running.
    EXPECT_THROW(menu.form.Click(ControlId::Command5), HostError);
    EXPECT_EQ(menu.TakeCalls(), (std::vector<std::string>{"StartProgram D:\\Disc\\index.html 1"}));
    EXPECT_TRUE(menu.window.timerRuns);
}

TEST(ButtonsTest, PressingTwiceOpensTwice)
{
    Menu menu("cmdfich2=Voir\n");
    menu.form.Load();
    menu.TakeCalls();
    menu.form.Click(ControlId::Command2);
    menu.form.Click(ControlId::Command2);
    const auto calls = menu.TakeCalls();
    // rfind at position 0 matches only calls that start with "OpenDocument".
    EXPECT_EQ(std::count_if(calls.begin(), calls.end(), [](const std::string& c) { return c.rfind("OpenDocument", 0) == 0; }), 2);
}

} // namespace
} // namespace discmenu
