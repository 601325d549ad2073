// Start-up of the real program as a user starts it: the per-user folder made
// on the first start, and the start-up failures that end the program with a
// message on standard error and exit status 1 before any window exists.
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class Startup : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(Home.isValid()); }

    // An environment with only what the program needs, HOME in the temporary folder.
    QProcessEnvironment Environment(bool WithHome = true) const {
        QProcessEnvironment Env;
        Env.insert(QStringLiteral("PATH"), qEnvironmentVariable("PATH"));
        Env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        Env.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0"));
        Env.insert(QStringLiteral("XDG_CONFIG_HOME"), Home.filePath(QStringLiteral("config")));
        if (WithHome)
            Env.insert(QStringLiteral("HOME"), Home.path());
        return Env;
    }

    // Runs the program to its end (it must end by itself within the time).
    void RunToEnd(const QProcessEnvironment& Env) {
        Process.setProcessEnvironment(Env);
        Process.start(QStringLiteral(ZORVEL_EXE), {});
        ASSERT_TRUE(Process.waitForFinished(30000));
    }

    QTemporaryDir Home;
    QProcess Process;
};

TEST_F(Startup, FirstStartCreatesTheUserDataFolderAndLaterStartsKeepIt) {
    const QString Folder = Home.filePath(QStringLiteral("Documents/Velkaro/Zorvel"));
    ASSERT_FALSE(QFileInfo::exists(Folder));
    for (int Start = 0; Start < 2; ++Start) {
        Process.setProcessEnvironment(Environment());
        Process.start(QStringLiteral(ZORVEL_EXE), {});
        ASSERT_TRUE(Process.waitForStarted(10000));
        QElapsedTimer Clock;
        Clock.start();
        while (!QFileInfo(Folder).isDir() && Clock.elapsed() < 30000)
            QTest::qWait(50);
        // The program keeps running (its window is open) until it is closed.
        EXPECT_EQ(Process.state(), QProcess::Running);
        EXPECT_TRUE(QFileInfo(Folder).isDir());
        if (Start == 1) { // nothing else was written beside the folder
            EXPECT_TRUE(QDir(Folder).isEmpty());
        }
        Process.kill();
        Process.waitForFinished(10000);
    }
}

TEST_F(Startup, NoDocumentsFolderEndsBeforeAnyWindow) {
    RunToEnd(Environment(false));
    EXPECT_EQ(Process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(Process.exitCode(), 1);
    EXPECT_EQ(Process.readAllStandardError().trimmed().toStdString(),
              "Could not find My Documents folder location.");
}

TEST_F(Startup, RelativeHomeEndsBeforeAnyWindowAndCreatesNothing) {
    const QString Started = Home.filePath(QStringLiteral("started-here"));
    ASSERT_TRUE(QDir().mkpath(Started));
    QProcessEnvironment Env = Environment(false);
    Env.insert(QStringLiteral("HOME"), QStringLiteral("relhome"));
    Process.setWorkingDirectory(Started);
    RunToEnd(Env);
    EXPECT_EQ(Process.exitCode(), 1);
    EXPECT_EQ(Process.readAllStandardError().trimmed().toStdString(),
              "Could not find My Documents folder location.");
    EXPECT_TRUE(QDir(Started).isEmpty()) << "nothing below the folder it was started from";
}

TEST_F(Startup, NonTextVendorValueEndsWithItsMessage) {
    const QString Folder = Home.filePath(QStringLiteral("config/Velkaro"));
    ASSERT_TRUE(QDir().mkpath(Folder));
    QFile Reg(Folder + QStringLiteral("/registry.reg"));
    ASSERT_TRUE(Reg.open(QIODevice::WriteOnly));
    Reg.write("REGEDIT4\n\n[HKEY_CURRENT_USER\\Software\\Velkaro]\n\"company\"=dword:00000001\n");
    Reg.close();
    RunToEnd(Environment());
    EXPECT_EQ(Process.exitCode(), 1);
    EXPECT_EQ(Process.readAllStandardError().trimmed().toStdString(),
              "Invalid data type for 'company'");
    EXPECT_FALSE(QFileInfo::exists(Home.filePath(QStringLiteral("Documents/Velkaro"))))
        << "start-up ended before the folders step";
}

TEST_F(Startup, WithoutADisplayItSaysSoInOneLine) {
    QProcessEnvironment Env = Environment();
    Env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    RunToEnd(Env);
    EXPECT_EQ(Process.exitCode(), 1);
    const QString Err = QString::fromUtf8(Process.readAllStandardError()).trimmed();
    EXPECT_FALSE(Err.contains(u'\n'));
    EXPECT_TRUE(Err.contains(QStringLiteral("xvfb-run make run"))) << Err.toStdString();
}

} // namespace
