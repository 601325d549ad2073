// Build-time generator of the program's version data.
//
//   MakeVersionData <output> --file-version A.B.C.D --product-version A.B.C.D
//       [--translation 0xCCCCLLLL] [--flags-mask N] [--flags N] [--os N]
//       [--type N] [--string Key=Value]...
//
// Writes the data in the standard version-resource layout with one string
// table (for the translation) holding the --string values in the given order.
// The output is only rewritten when its contents change, so that an unchanged
// version does not relink the program.
#include "platform/VersionResource.h"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

[[noreturn]] void Fail(const std::string& Message) {
    std::fprintf(stderr, "MakeVersionData: %s\n", Message.c_str());
    std::exit(2);
}

std::uint32_t Number(const std::string& Text) {
    try {
        std::size_t Used = 0;
        const unsigned long long V = std::stoull(Text, &Used, 0);
        if (Used != Text.size() || V > 0xFFFFFFFFull)
            Fail("not a 32-bit number: " + Text);
        return static_cast<std::uint32_t>(V);
    } catch (const std::logic_error&) {
        Fail("not a number: " + Text);
    }
}

VersionResource::TVersionNumber Version(const std::string& Text) {
    VersionResource::TVersionNumber V;
    if (!VersionResource::ParseVersion(Text, V))
        Fail("not a version A.B.C.D: " + Text);
    return V;
}

std::vector<std::uint8_t> ReadAll(const std::string& Path) {
    std::ifstream In(Path, std::ios::binary);
    return {std::istreambuf_iterator<char>(In), std::istreambuf_iterator<char>()};
}

} // namespace

int main(int argc, char** argv) {
    std::vector<std::string> Args(argv + 1, argv + argc);
    std::string Output;
    VersionResource::TVersionInfo Info;
    std::uint32_t Translation = VersionResource::MakeTranslation(0x0409, 0x04E4);
    VersionResource::TStringTable Table;
    bool HaveFileVersion = false;

    for (std::size_t I = 0; I < Args.size(); ++I) {
        const std::string& A = Args[I];
        auto Value = [&]() -> const std::string& {
            if (I + 1 >= Args.size())
                Fail("missing value after " + A);
            return Args[++I];
        };
        if (A == "--file-version") {
            const auto V = Version(Value());
            Info.Fixed.FileVersionMS = V.MS;
            Info.Fixed.FileVersionLS = V.LS;
            HaveFileVersion = true;
        } else if (A == "--product-version") {
            const auto V = Version(Value());
            Info.Fixed.ProductVersionMS = V.MS;
            Info.Fixed.ProductVersionLS = V.LS;
        } else if (A == "--translation") {
            Translation = Number(Value());
        } else if (A == "--flags-mask") {
            Info.Fixed.FileFlagsMask = Number(Value());
        } else if (A == "--flags") {
            Info.Fixed.FileFlags = Number(Value());
        } else if (A == "--os") {
            Info.Fixed.FileOS = Number(Value());
        } else if (A == "--type") {
            Info.Fixed.FileType = Number(Value());
        } else if (A == "--string") {
            const std::string& KV = Value();
            const auto Eq = KV.find('=');
            if (Eq == std::string::npos || Eq == 0)
                Fail("--string wants Key=Value, got: " + KV);
            Table.Strings.emplace_back(KV.substr(0, Eq), KV.substr(Eq + 1));
        } else if (!A.empty() && A[0] != '-' && Output.empty()) {
            Output = A;
        } else {
            Fail("unknown argument: " + A);
        }
    }
    if (Output.empty() || !HaveFileVersion)
        Fail("usage: MakeVersionData <output> --file-version A.B.C.D [options]");

    Table.Key = VersionResource::TranslationKey(Translation);
    Info.StringTables.push_back(std::move(Table));
    Info.Translations.push_back(Translation);

    try {
        const std::vector<std::uint8_t> Data = VersionResource::WriteVersionData(Info);
        if (ReadAll(Output) == Data)
            return 0;
        const std::string Temporary = Output + ".tmp";
        {
            std::ofstream Out(Temporary, std::ios::binary | std::ios::trunc);
            Out.write(reinterpret_cast<const char*>(Data.data()),
                      static_cast<std::streamsize>(Data.size()));
            if (!Out)
                Fail("cannot write " + Temporary);
        }
        if (std::rename(Temporary.c_str(), Output.c_str()) != 0)
            Fail("cannot replace " + Output);
    } catch (const std::exception& E) {
        Fail(E.what());
    }
    return 0;
}
