#pragma once
// Runs the built zorvel-cli (ZORVEL_CLI, given by the test's build) as a
// separate process, as a script runs it, and collects what it wrote.
#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <string>
#include <vector>

namespace CliRun {

struct TRun {
    bool Finished = false;
    int Exit = -1;
    std::string Out;
    std::string Err;

    // The lines of Out or Err, without their line ends.
    static std::vector<std::string> Lines(const std::string& Text) {
        std::vector<std::string> Result;
        std::size_t Start = 0;
        while (Start < Text.size()) {
            const std::size_t End = Text.find('\n', Start);
            if (End == std::string::npos) {
                Result.push_back(Text.substr(Start));
                break;
            }
            Result.push_back(Text.substr(Start, End - Start));
            Start = End + 1;
        }
        return Result;
    }
    std::vector<std::string> OutLines() const { return Lines(Out); }
    std::vector<std::string> ErrLines() const { return Lines(Err); }
};

// Runs the program with Args, Input on its standard input; OutFile, when
// given, receives its standard output instead; Folder is its working folder
// (the test's own when empty).
inline TRun Run(const QStringList& Args, const QByteArray& Input = {}, const QString& OutFile = {},
                const QString& Folder = {}) {
    TRun R;
    QProcess P;
    if (!OutFile.isEmpty())
        P.setStandardOutputFile(OutFile);
    if (!Folder.isEmpty())
        P.setWorkingDirectory(Folder);
    P.start(QStringLiteral(ZORVEL_CLI), Args);
    if (!P.waitForStarted(10000))
        return R;
    P.write(Input);
    P.closeWriteChannel();
    R.Finished = P.waitForFinished(120000);
    if (!R.Finished) {
        P.kill();
        P.waitForFinished(5000);
    }
    R.Exit = P.exitStatus() == QProcess::NormalExit ? P.exitCode() : -1;
    R.Out = P.readAllStandardOutput().toStdString();
    R.Err = P.readAllStandardError().toStdString();
    return R;
}

inline QStringList Args(std::initializer_list<const char*> List) {
    QStringList Result;
    for (const char* A : List)
        Result << QString::fromUtf8(A);
    return Result;
}

} // namespace CliRun
