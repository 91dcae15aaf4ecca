/*
 * Tests the path that every fatal error takes: the timer is stopped, the error box is shown, the
 * program ends with status 1, and no handler runs afterwards. Session builds a MenuSession over a
 * FakeHost and FakeWindow that share one call log, with auto.ini placed under D:\Disc.
 * FatalErrorPath is also run on its own, without a window. Every ErrorText is checked for a
 * non-empty English and French wording; English goes to what() and French to the box.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

#include "fake_host.h"
#include "fake_window.h"
#include "window/menu_session.h"

namespace discmenu {
namespace {

using testing::FakeHost;
using testing::FakeWindow;

// A run driven the way a front end drives it, started from D:\Disc.
struct Session {
    // The settings are appended after a "[parametres]" header line, so each case only writes
    // key=value lines.
    explicit Session(const std::string& settings)
    {
        host.programDirectory = "D:\\Disc";
        host.files["D:\\Disc\\auto.ini"] = "[parametres]\r\n" + settings;
    }
    FakeHost host;
    // Members are initialised in declaration order, so host.calls exists before the window binds
    // to it and before the session takes both.
    FakeWindow window{host.calls};
    MenuSession session{host, window};

    // This empties the log and returns what it held, so later assertions see only the calls made
    // after this point.
    std::vector<std::string> TakeCalls() { return std::exchange(host.calls, {}); }
};

// These are the last three calls of every fatal error, in this order.
const std::vector<std::string> kFatalPath = {"StopTimer", "ShowErrorBox", "EndProgramOnError"};

TEST(FatalErrorTest, EveryFailureStopsTheTimerShowsTheBoxAndEndsWithStatus1)
{
    // Each case gives the settings, the host failure it arms, the event that follows a successful
    // start-up, the calls expected just before the fatal path, and the box text that follows its
    // header line.
    const struct {
        const char* name;
        const char* settings;
        bool failPicture, failStart;
        void (*event)(MenuSession&); // after start-up; none when start-up fails
        std::vector<std::string> lastCalls;
        const char* box;
    } cases[] = {
        {"missing picture", "", true, false, nullptr,
         {"LoadPictureFile D:\\Disc\\pelorine.bmp"},
         "Impossible de charger l'image\nD:\\Disc\\pelorine.bmp\nFichier ou dossier introuvable"},
        {"timer auto out of range", "timer auto=40000\n", false, false, nullptr,
         {"DisableAndHide Command5"},
         "D\u00e9passement de capacit\u00e9 : la valeur de \u00ab timer auto \u00bb ne tient pas dans -32768..32767"},
        {"program button", "cmdexe1=Lancer\nexe1=absent.exe\n", false, true,
         [](MenuSession& s) { s.Click(ControlId::Command4); },
         {"StartProgram D:\\Disc\\absent.exe 1"},
         "Impossible de lancer le programme\nD:\\Disc\\absent.exe\nFichier ou dossier introuvable"},
        {"automatic program", "timer auto=2\nautoexe=absent.exe\n", false, true,
         [](MenuSession& s) { s.Tick(), s.Tick(); },
         {"StartProgram D:\\Disc\\absent.exe 1"},
         "Impossible de lancer le programme\nD:\\Disc\\absent.exe\nFichier ou dossier introuvable"},
    };
    for (const auto& c : cases) {
        Session run(c.settings);
        run.host.failPicture = c.failPicture;
        // The start failure is armed only after Load succeeds, so start-up itself runs normally.
        // The log is then cleared, so only the event's calls are compared.
        if (c.event) {
            ASSERT_TRUE(run.session.Load()) << c.name;
            run.host.failStart = c.failStart;
            run.TakeCalls();
            c.event(run.session);
        } else {
            EXPECT_FALSE(run.session.Load()) << c.name;
        }
        // Only the tail of the log is compared. For the missing picture case that is four calls:
        // LoadPictureFile, StopTimer, ShowErrorBox and EndProgramOnError.
        std::vector<std::string> expected = c.lastCalls;
        expected.insert(expected.end(), kFatalPath.begin(), kFatalPath.end());
        const auto& calls = run.host.calls;
        ASSERT_GE(calls.size(), expected.size()) << c.name;
        EXPECT_EQ(std::vector<std::string>(calls.end() - static_cast<long>(expected.size()), calls.end()), expected)
            << c.name;
        // The box text is the "discmenu : erreur" header line followed by the case's own text.
        EXPECT_EQ(run.host.errorBox, "discmenu : erreur\n" + std::string(c.box)) << c.name;
        // The error end is counted once, and the normal end never happens.
        EXPECT_EQ(run.host.endedOnError, 1) << c.name;
        EXPECT_EQ(run.host.ended, 0) << c.name;
    }
}

// What the menu did wrong on Linux: behind the box the automatic document still opened on
// its tick, and the exit tick ended the menu with status 0.
TEST(FatalErrorTest, NoHandlerRunsAfterTheError)
{
    // Without the error, tick 2 would open the default document and tick 7 would end the run with
    // status 0.
    Session run("cmdexe1=Lancer\nexe1=absent.exe\ncmdfich1=Voir\ntimer auto=2\narret auto=7\n");
    ASSERT_TRUE(run.session.Load());
    run.host.failStart = true;
    run.session.Click(ControlId::Command4);
    // After this point every handler below must log nothing.
    run.TakeCalls();
    // Ten ticks pass both the launch tick and the exit tick.
    for (int tick = 1; tick <= 10; ++tick) run.session.Tick();
    // These are a document button, the quit button and a close request; none of them may act.
    run.session.Click(ControlId::Command1);
    run.session.Click(ControlId::Command3);
    run.session.CloseRequested();
    EXPECT_TRUE(run.TakeCalls().empty());
    EXPECT_EQ(run.host.endedOnError, 1);
    EXPECT_EQ(run.host.ended, 0);
}

TEST(FatalErrorTest, CloseRequestEndsLikeQuitter)
{
    Session run("");
    ASSERT_TRUE(run.session.Load());
    run.TakeCalls();
    run.session.CloseRequested();
    // After a normal start, a close request logs only EndProgram and counts one normal end.
    EXPECT_EQ(run.TakeCalls(), (std::vector<std::string>{"EndProgram"}));
    EXPECT_EQ(run.host.ended, 1);
}

// Before the window exists there is no timer; an error that is not ours is shown as well.
TEST(FatalErrorTest, AnyErrorTakesThePathEvenWithoutAWindow)
{
    FakeHost host;
    // No window is involved here, so the path has no StopTimer step.
    FatalErrorPath errors(host);
    // Run returns false when its callable throws. An exception that is not a HostError is shown as
    // "Erreur inattendue" followed by its what() text.
    EXPECT_FALSE(errors.Run([] { throw std::runtime_error("out of handles"); }));
    EXPECT_EQ(host.calls, (std::vector<std::string>{"ShowErrorBox", "EndProgramOnError"}));
    EXPECT_EQ(host.errorBox, "discmenu : erreur\nErreur inattendue\nout of handles");
    // Once an error has taken the path, a later Run returns false without calling its callable, so
    // EndProgram is never reached.
    EXPECT_FALSE(errors.Run([&] { host.EndProgram(); }));
    EXPECT_EQ(host.ended, 0);
}

TEST(ErrorTextTest, EveryTextHasBothLanguages)
{
    // This walks every ErrorText after NoReason up to Last inclusive, which depends on the enum
    // values in that range being contiguous.
    for (int at = static_cast<int>(ErrorText::NoReason) + 1; at <= static_cast<int>(ErrorText::Last); ++at) {
        const auto text = static_cast<ErrorText>(at);
        EXPECT_FALSE(TextOf(text, Language::English).empty()) << static_cast<int>(text);
        EXPECT_FALSE(TextOf(text, Language::French).empty()) << static_cast<int>(text);
        // Equal texts in both languages would mean the French was never translated.
        EXPECT_NE(TextOf(text, Language::English), TextOf(text, Language::French)) << static_cast<int>(text);
    }
}

TEST(ErrorTextTest, EnglishForTheLogFrenchForTheBox)
{
    // Each case is a HostError built from a failure, an optional path and a reason. An empty path
    // drops its line, so the CreateWindow message has two lines instead of three.
    const struct {
        HostError error;
        const char* english;
        const char* french;
    } cases[] = {
        {HostError(ErrorText::LoadPicture, "/d/fond.bmp", ErrorText::NotAPicture),
         "Cannot load the picture\n/d/fond.bmp\nNot a picture in a known format (BMP, JPEG, PNG, GIF)",
         "Impossible de charger l'image\n/d/fond.bmp\nCe n'est pas une image d'un format connu (BMP, JPEG, PNG, GIF)"},
        {HostError(ErrorText::StartProgram, "/d/a.sh", SystemWords{"Permission denied", std::errc::permission_denied}),
         "Cannot start the program\n/d/a.sh\nPermission denied",
         "Impossible de lancer le programme\n/d/a.sh\nPermission refus\u00e9e"},
        // A reason without a translation keeps the system's own words.
        {HostError(ErrorText::StartProgram, "/d/a.sh", SystemWords{"Stale file handle", std::errc::bad_message}),
         "Cannot start the program\n/d/a.sh\nStale file handle", "Impossible de lancer le programme\n/d/a.sh\nStale file handle"},
        {HostError(ErrorText::CreateWindow, {}, SystemWords{"Pas assez de m\u00e9moire.", {}}),
         "Cannot create the window\nPas assez de m\u00e9moire.", "Impossible de cr\u00e9er la fen\u00eatre\nPas assez de m\u00e9moire."},
        {HostError(ErrorText::LaunchDelayRange), "Overflow: the value of \"timer auto\" does not fit in -32768..32767",
         "D\u00e9passement de capacit\u00e9 : la valeur de \u00ab timer auto \u00bb ne tient pas dans -32768..32767"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.error.Message(Language::English), c.english);
        // what() carries the English message, the one meant for the log.
        EXPECT_EQ(std::string(c.error.what()), c.english);
        EXPECT_EQ(c.error.Message(Language::French), c.french);
    }
}

} // namespace
} // namespace discmenu
