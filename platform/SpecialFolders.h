#pragma once
// The folders the program asks the system for: the running executable, the
// user's documents and desktop folders (by the XDG user-dirs rules), and
// folder existence and creation. Environment variables are passed in, so
// that the lookups depend on nothing but their arguments.
#include <cstddef>
#include <map>
#include <string>
#include <string_view>

namespace SpecialFolders {

// Environment variables by name.
using TEnvironmentVariables = std::map<std::string, std::string, std::less<>>;

// The variables of the running process.
TEnvironmentVariables ProcessEnvironment();

// The value of Name, or the empty text when it is unset.
std::string EnvValue(const TEnvironmentVariables& Env, std::string_view Name);

// The full real path of the running executable (/proc/self/exe); empty when
// the system does not tell.
std::string ExecutablePath();

// HOME counts only when it is an absolute path: a relative one is taken as
// no home at all, like a relative XDG_CONFIG_HOME or user-dirs setting.

// The user's configuration folder: $XDG_CONFIG_HOME when it is an absolute
// path, else $HOME/.config; empty when neither is known. No trailing "/".
std::string ConfigHome(const TEnvironmentVariables& Env);

// The first bytes of user-dirs.dirs that are read; the file the system writes
// is a dozen short lines.
inline constexpr std::size_t MaxUserDirsFileSize = 64 * 1024;

// A user directory by its XDG name ("DOCUMENTS", "DESKTOP"): the setting
// XDG_<Name>_DIR of ConfigHome()/user-dirs.dirs, where a value is either
// "$HOME/..." or an absolute path (a relative one is no setting). Empty when
// the file (a regular file, read through RegularFile::ReadHead), the setting
// or (for "$HOME/...") HOME is missing. Trailing "/" removed, except for the
// root.
std::string XdgUserDir(const TEnvironmentVariables& Env, std::string_view Name);

// The documents folder: XdgUserDir "DOCUMENTS", else $HOME/Documents; empty
// when neither is known. The folder is not created.
std::string DocumentsDir(const TEnvironmentVariables& Env);

// The desktop folder: XdgUserDir "DESKTOP", else $HOME/Desktop; empty when
// neither is known.
std::string DesktopDir(const TEnvironmentVariables& Env);

bool DirectoryExists(const std::string& Path);

// Creates Path with every missing parent; true when it exists as a folder
// afterwards.
bool ForceDirectories(const std::string& Path);

} // namespace SpecialFolders
