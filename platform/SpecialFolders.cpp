#include "platform/SpecialFolders.h"

#include "platform/RegularFile.h"

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <system_error>

extern char** environ;

namespace SpecialFolders {

namespace {

std::string WithoutTrailingSlashes(std::string Path) {
    while (Path.size() > 1 && Path.back() == '/')
        Path.pop_back();
    return Path;
}

// HOME when it is an absolute path. A relative one counts as none: it would
// put the user's folders below whatever folder the program was started from.
std::string HomeDir(const TEnvironmentVariables& Env) {
    std::string Home = EnvValue(Env, "HOME");
    return !Home.empty() && Home.front() == '/' ? Home : std::string();
}

// Home + Rest, where Rest is empty or starts with "/".
std::string BelowHome(const std::string& Home, std::string_view Rest) {
    const std::string Base = WithoutTrailingSlashes(Home);
    const std::string Path =
        WithoutTrailingSlashes((Base == "/" ? std::string() : Base) + std::string(Rest));
    return Path.empty() ? std::string("/") : Path;
}

// The text of a double-quoted shell word, its backslash escapes resolved;
// false when the value is not quoted.
bool Unquote(std::string_view Value, std::string& Text) {
    if (Value.size() < 2 || Value.front() != '"')
        return false;
    Text.clear();
    for (std::size_t I = 1; I < Value.size(); ++I) {
        const char C = Value[I];
        if (C == '"')
            return true;
        if (C == '\\' && I + 1 < Value.size())
            Text += Value[++I];
        else
            Text += C;
    }
    return false;
}

} // namespace

TEnvironmentVariables ProcessEnvironment() {
    TEnvironmentVariables Env;
    for (char** E = environ; E && *E; ++E) {
        const std::string_view Entry(*E);
        const auto Eq = Entry.find('=');
        if (Eq != std::string_view::npos && Eq > 0)
            Env.emplace(std::string(Entry.substr(0, Eq)), std::string(Entry.substr(Eq + 1)));
    }
    return Env;
}

std::string EnvValue(const TEnvironmentVariables& Env, std::string_view Name) {
    const auto It = Env.find(Name);
    return It == Env.end() ? std::string() : It->second;
}

std::string ExecutablePath() {
    std::error_code Error;
    const std::filesystem::path Path = std::filesystem::read_symlink("/proc/self/exe", Error);
    return Error ? std::string() : Path.string();
}

std::string ConfigHome(const TEnvironmentVariables& Env) {
    const std::string Config = EnvValue(Env, "XDG_CONFIG_HOME");
    if (!Config.empty() && Config.front() == '/')
        return WithoutTrailingSlashes(Config);
    const std::string Home = HomeDir(Env);
    if (Home.empty())
        return {};
    return BelowHome(Home, "/.config");
}

std::string XdgUserDir(const TEnvironmentVariables& Env, std::string_view Name) {
    const std::string Config = ConfigHome(Env);
    if (Config.empty())
        return {};
    const std::string File = (Config == "/" ? std::string() : Config) + "/user-dirs.dirs";
    std::string Text;
    if (!RegularFile::ReadHead(File, MaxUserDirsFileSize, Text))
        return {};
    const std::string Variable = "XDG_" + std::string(Name) + "_DIR";
    std::string Result;
    for (std::string_view Rest(Text); !Rest.empty();) {
        const std::size_t End = std::min(Rest.find('\n'), Rest.size());
        std::string_view L = Rest.substr(0, End);
        Rest.remove_prefix(std::min(End + 1, Rest.size()));
        while (!L.empty() && (L.front() == ' ' || L.front() == '\t'))
            L.remove_prefix(1);
        while (!L.empty() && (L.back() == ' ' || L.back() == '\t' || L.back() == '\r'))
            L.remove_suffix(1);
        if (L.empty() || L.front() == '#' || L.substr(0, Variable.size()) != Variable)
            continue;
        L.remove_prefix(Variable.size());
        if (L.empty() || L.front() != '=')
            continue;
        std::string Value;
        if (!Unquote(L.substr(1), Value))
            continue;
        // Either relative to the home folder or absolute; the last setting holds.
        std::string Path;
        for (std::string_view Prefix : {"$HOME", "${HOME}"}) {
            if (Value.compare(0, Prefix.size(), Prefix) == 0 &&
                (Value.size() == Prefix.size() || Value[Prefix.size()] == '/')) {
                const std::string Home = HomeDir(Env);
                if (!Home.empty())
                    Path = BelowHome(Home, std::string_view(Value).substr(Prefix.size()));
                break;
            }
        }
        if (Path.empty() && !Value.empty() && Value.front() == '/')
            Path = Value;
        Result = Path.empty() ? std::string() : WithoutTrailingSlashes(Path);
    }
    return Result;
}

std::string DocumentsDir(const TEnvironmentVariables& Env) {
    const std::string Dir = XdgUserDir(Env, "DOCUMENTS");
    if (!Dir.empty())
        return Dir;
    const std::string Home = HomeDir(Env);
    return Home.empty() ? std::string() : BelowHome(Home, "/Documents");
}

std::string DesktopDir(const TEnvironmentVariables& Env) {
    const std::string Dir = XdgUserDir(Env, "DESKTOP");
    if (!Dir.empty())
        return Dir;
    const std::string Home = HomeDir(Env);
    return Home.empty() ? std::string() : BelowHome(Home, "/Desktop");
}

bool DirectoryExists(const std::string& Path) {
    std::error_code Error;
    return !Path.empty() && std::filesystem::is_directory(Path, Error);
}

bool ForceDirectories(const std::string& Path) {
    if (Path.empty())
        return false;
    std::error_code Error;
    std::filesystem::create_directories(Path, Error);
    return DirectoryExists(Path);
}

} // namespace SpecialFolders
